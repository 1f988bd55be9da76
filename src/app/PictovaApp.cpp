/*
 * Connects the program-wide commands to the document controller and to the help and about windows,
 * and handles launch, files handed over, quitting and memory exhaustion. The commands are lambdas
 * that capture this object, and a new set is built for the controller and for each help or about
 * window. They therefore must not be called once this object is gone.
 */
#include "app/PictovaApp.h"

#include <QApplication>

#include "app/DocumentPrompts.h"
#include "app/DocumentWindow.h"
#include "app/ExportSheetCloseFilter.h"
#include "app/PictovaAppDelegate.h"
#include "app/PictovaApplication.h"
#include "app/UITestLaunch.h"
#include "editor/EditorWindow.h"
#include "model/LocalizedText.h"

namespace pictova {

namespace {

void bringToFront(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

// shellCommands() runs before documents_ is constructed. That works because its lambdas only
// capture this and use documents_ when called, so none may be called before the controller is
// built.
PictovaApp::PictovaApp(DocumentPrompts& prompts)
    : prompts_(prompts),
      documents_(prompts, shellCommands()),
      delegate_(new PictovaAppDelegate(this)) {
  // Under a plain QApplication the cast gives null and no memory handler is installed.
  if (auto* application = dynamic_cast<PictovaApplication*>(QCoreApplication::instance()))
    application->whenMemoryRunsOut([this] { keepWorkAfterMemoryRanOut(); });
  if (auto atoms = ExportSheetCloseFilter::displayAtoms())
    exportSheetCloseFilter_ = std::make_unique<ExportSheetCloseFilter>(*atoms, documents_);
}

PictovaApp::~PictovaApp() {
  // The handler captures this, so it is replaced by an empty one before the object goes; a later
  // allocation failure would otherwise call into a destroyed object.
  if (auto* application = dynamic_cast<PictovaApplication*>(QCoreApplication::instance()))
    application->whenMemoryRunsOut({});
  // The QPointers are null once their window has been destroyed, and deleting null does nothing.
  delete help_;
  delete about_;
}

ShellCommands PictovaApp::shellCommands() {
  ShellCommands shell;
  shell.newDocument = [this] { documents_.newDocument(); };
  shell.openDocuments = [this] { documents_.openWithDialog(); };
  shell.recentDocuments = [this] { return documents_.recentDocuments().documents(); };
  shell.openRecentDocument = [this](const std::filesystem::path& document) {
    documents_.openDocuments({document});
  };
  shell.clearRecentDocuments = [this] { documents_.recentDocuments().clear(); };
  shell.quit = [this] { quit(); };
  shell.showHelp = [this] { showHelp(); };
  shell.showAbout = [this] { showAbout(); };
  return shell;
}

void PictovaApp::launch(const std::vector<std::filesystem::path>& files) {
  // An interface test run makes its own single window.
  auto* testLaunch = new UITestLaunch(documents_, UITestLaunch::systemEnvironment(), this);
  const bool testing = testLaunch->configure();
  // In a test run the object stays alive, owned by this one through its parent.
  if (!testing) delete testLaunch;
  // The callback looks for windows, not files, so a launch whose files left no window open still
  // gets a new document. It holds testing by value and does not depend on launch() still running.
  documents_.openDocuments(files, [this, testing] {
    if (!testing && documents_.windows().empty()) documents_.newDocument();
  });
  delegate_->applicationDidFinishLaunching();
}

void PictovaApp::openHandedOver(const std::vector<std::filesystem::path>& files) {
  if (files.empty())
    documents_.newDocument();
  else
    documents_.openDocuments(files);
}

void PictovaApp::showHelp() {
  // The QPointer becomes null when the window is destroyed, which is what makes the next call
  // create another.
  if (!help_) help_ = new HelpWindow(shellCommands());
  bringToFront(help_);
}

void PictovaApp::showAbout() {
  if (!about_) about_ = new AboutWindow(shellCommands());
  bringToFront(about_);
}

void PictovaApp::quit() {
  // When closing is refused, the program goes on and the help and about windows stay open.
  if (!documents_.closeAll()) return;
  if (help_) help_->close();
  if (about_) about_->close();
  QCoreApplication::quit();
}

void PictovaApp::keepWorkAfterMemoryRanOut() {
  for (DocumentWindow* window : documents_.windows()) {
    try {
      window->editor().editor().recoveryController().writeNow();
    } catch (...) {
      // The next window's work is kept all the same.
    }
  }
  // The message comes after the snapshots because showing it needs memory too and may fail; by
  // then every window has had its attempt.
  prompts_.showError(QApplication::activeWindow(),
                     localizedText("Pictova ran out of memory and must quit."),
                     localizedText("The unsaved changes of every open window were kept. They are "
                                   "offered for recovery when Pictova next starts."));
}

}  // namespace pictova
