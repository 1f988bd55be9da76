#include "app/PictovaApp.h"

#include <QCoreApplication>

#include "app/DocumentWindow.h"
#include "app/PictovaAppDelegate.h"
#include "app/UITestLaunch.h"

namespace pictova {

namespace {

void bringToFront(QWidget* window) {
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace

PictovaApp::PictovaApp(DocumentPrompts& prompts)
    : documents_(prompts, shellCommands()), delegate_(new PictovaAppDelegate(this)) {}

PictovaApp::~PictovaApp() {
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
  if (!testing) delete testLaunch;
  documents_.openDocuments(files);
  if (!testing && documents_.windows().empty()) documents_.newDocument();
  delegate_->applicationDidFinishLaunching();
}

void PictovaApp::openHandedOver(const std::vector<std::filesystem::path>& files) {
  if (files.empty())
    documents_.newDocument();
  else
    documents_.openDocuments(files);
}

void PictovaApp::showHelp() {
  if (!help_) help_ = new HelpWindow(shellCommands());
  bringToFront(help_);
}

void PictovaApp::showAbout() {
  if (!about_) about_ = new AboutWindow(shellCommands());
  bringToFront(about_);
}

void PictovaApp::quit() {
  if (!documents_.closeAll()) return;
  if (help_) help_->close();
  if (about_) about_->close();
  QCoreApplication::quit();
}

}  // namespace pictova
