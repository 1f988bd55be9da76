/*
 * Keeps the list of open document windows and carries out the commands that create, read, write
 * and close documents. Opening, recovering and reverting pass a path to the reader and go on in a
 * callback; windows may have closed or changed by then, so the callbacks look them up again or
 * hold them through QPointer. Saving happens within the call and turns exceptions into messages. A
 * window asks windowWillClose before it closes, and closeAll settles the answers for all windows
 * beforehand so that the same question is not put twice.
 */
#include "app/DocumentController.h"

#include <QApplication>
#include <QPointer>
#include <algorithm>
#include <exception>

#include "app/DocumentPrompts.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "app/PackagePaths.h"
#include "app/WindowCascade.h"
#include "editor/EditorWindow.h"
#include "model/Error.h"
#include "model/LocalizedText.h"

namespace pictova {

namespace fs = std::filesystem;

namespace {

// The user-facing description of `error`.
std::string errorDescription(std::exception_ptr error) {
  // Rethrowing gives access to the type of the stored exception: an Error describes itself,
  // anything else gets a general text. The pointer must not be null, since rethrow_exception
  // requires an exception.
  try {
    std::rethrow_exception(error);
  } catch (const Error& error) {
    return error.description();
  } catch (...) {
    return localizedText("The operation could not be completed.");
  }
}

// An untitled document nobody has changed, or changed back.
bool isUntouched(const DocumentWindow& window) {
  return !window.document().location() && !window.document().isDirty();
}

void bringForward(DocumentWindow& window) {
  window.raise();
  window.activateWindow();
}

// One call of openDocuments, until every file it names has opened or failed.
struct OpenRequest {
  // Becomes null if the user closes the window while files are still being read.
  QPointer<DocumentWindow> replaceable;
  std::function<void()> whenDone;
  std::vector<DocumentPrompts::OpenFailure> failures;
  // Reads asked for and not yet answered.
  int reading = 0;
  bool opened = false;
  bool allAsked = false;  // every path has been looked at
};

}  // namespace

DocumentController::DocumentController(DocumentPrompts& prompts, ShellCommands shell,
                                       DocumentReads::ProjectReader readProject)
    : prompts_(prompts), shell_(std::move(shell)), reads_(std::move(readProject)) {}

DocumentController::~DocumentController() {
  // Deleting a window runs forget through its destroyed signal, which erases from windows_. The
  // loop therefore walks a copy.
  for (DocumentWindow* window : std::vector(windows_)) delete window;
}

DocumentWindow& DocumentController::addWindow(std::unique_ptr<OpenDocument> document) {
  auto* window = new DocumentWindow(std::move(document), *this, shell_);
  // Each window opens a step below and right of the last one, not on top of it.
  if (!windows_.empty()) cascadeFrom(*windows_.back(), *window);
  // Added only after the cascade, which takes the last entry as the previous window.
  windows_.push_back(window);
  // Covers windows deleted without a close as well. The signal comes from the QObject destructor,
  // when the DocumentWindow part is already gone, so forget may use the pointer as a key but not
  // look inside it.
  connect(window, &QObject::destroyed, this, [this, window] { forget(window); });
  window->show();
  window->activateWindow();
  return *window;
}

// May run twice for one window, on closing and again on destruction; the second time finds nothing
// to erase.
void DocumentController::forget(const DocumentWindow* window) {
  std::erase(windows_, window);
  closingDecided_.erase(window);
}

DocumentWindow& DocumentController::newDocument() {
  return addWindow(std::make_unique<OpenDocument>());
}

DocumentWindow* DocumentController::windowFor(const std::filesystem::path& path) const {
  for (DocumentWindow* window : windows_)
    if (window->document().isAt(path)) return window;
  return nullptr;
}

DocumentWindow* DocumentController::replaceableWindow() const {
  auto* window = qobject_cast<DocumentWindow*>(QApplication::activeWindow());
  // The active window can be a dialog, or there may be none. A single document window is then the
  // obvious choice; with two or more, none is picked.
  if (!window && windows_.size() == 1) window = windows_.front();
  return window && isUntouched(*window) ? window : nullptr;
}

DocumentWindow* DocumentController::windowForRead(const DocumentReads::Result& read) {
  // Looks again because the file may have got a window while it was being read, for instance when
  // the same path was named twice. Such a window is used even if this read failed.
  DocumentWindow* window = windowFor(read.location);
  if (!window && read.project)
    window = &addWindow(std::make_unique<OpenDocument>(*read.project, read.location));
  if (window) recent_.add(*window->document().location());
  return window;
}

void DocumentController::openDocuments(const std::vector<std::filesystem::path>& paths,
                                       std::function<void()> whenDone) {
  // Shared with the callbacks, which run after this function has returned.
  auto request = std::make_shared<OpenRequest>();
  request->replaceable = replaceableWindow();
  request->whenDone = std::move(whenDone);
  // Runs after each read and once after the loop. With three paths, one of them open already,
  // reading reaches 2; the call after the loop returns early if both are pending, and the second
  // result brings it to 0 and finishes the request.
  auto finishIfDone = [this, request] {
    if (!request->allAsked || request->reading > 0) return;
    DocumentWindow* replaceable = request->replaceable;
    // The untitled window stays when it was used while the files were read.
    if (request->opened && replaceable && isUntouched(*replaceable)) replaceable->close();
    prompts_.reportOpenFailures(QApplication::activeWindow(), request->failures);
    if (request->whenDone) request->whenDone();
  };
  for (const auto& path : paths) {
    if (DocumentWindow* open = windowFor(path)) {
      bringForward(*open);
      recent_.add(*open->document().location());
      // Raising a window counts as opening, so the untouched untitled window gives way here too.
      request->opened = true;
      continue;
    }
    ++request->reading;
    reads_.read(OpenDocument::documentLocation(path),
                [this, request, finishIfDone](const DocumentReads::Result& read) {
                  --request->reading;
                  if (DocumentWindow* window = windowForRead(read)) {
                    bringForward(*window);
                    request->opened = true;
                  } else {
                    const std::string name = read.location.filename().string();
                    request->failures.push_back(
                        {localizedFormat("The document “%@” could not be opened.", {name}),
                         errorDescription(read.error)});
                  }
                  finishIfDone();
                });
  }
  // Until this is set, a read answered during the loop cannot finish the request early. The call
  // below also finishes requests that read nothing, such as an empty list.
  request->allAsked = true;
  finishIfDone();
}

void DocumentController::openRecovered(DocumentWindow& from,
                                       const ProjectRecoverySnapshot& snapshot) {
  const fs::path file = snapshot.documentFile().value_or(fs::path());
  // With the file open already, its window takes the changes and nothing is read.
  if (DocumentWindow* target = windowFor(file)) return recoverInto(*target, &from, snapshot);
  reads_.read(OpenDocument::documentLocation(file),
              [this, from = QPointer<DocumentWindow>(&from), snapshot,
               file](const DocumentReads::Result& read) {
                if (DocumentWindow* target = windowForRead(read))
                  return recoverInto(*target, from, snapshot);
                // A window closed while the file was read leaves the snapshot
                // on disk, offered again.
                if (!from) return;
                reportFailure(from, "The document “%@” could not be opened.",
                              file.filename().string(), read.error);
                from->editor().editor().takeOverSnapshot(snapshot);
              });
}

void DocumentController::recoverInto(DocumentWindow& target, DocumentWindow* from,
                                     const ProjectRecoverySnapshot& snapshot) {
  target.editor().editor().takeOverSnapshot(snapshot);
  bringForward(target);
  // The offering window may have closed during the read, or be the target itself. One that holds a
  // file or has edits stays open.
  if (from && from != &target && isUntouched(*from)) from->close();
}

void DocumentController::openWithDialog() {
  // A cancelled dialog gives an empty list, which closes no window and reports nothing.
  openDocuments(prompts_.chooseDocumentsToOpen(QApplication::activeWindow()));
}

bool DocumentController::save(DocumentWindow& window) {
  OpenDocument& document = window.document();
  // The result of Save As becomes the result of the save, so cancelling its dialog returns false
  // and keeps a closing window open.
  if (!document.canSaveInPlace()) return saveAs(window);
  try {
    document.save();
    recent_.add(*document.location());
    return true;
  } catch (...) {
    reportFailure(&window, "The document “%@” could not be saved.", document.displayName());
    return false;
  }
}

bool DocumentController::saveAs(DocumentWindow& window) {
  OpenDocument& document = window.document();
  auto chosen = prompts_.chooseSaveLocation(&window, document.suggestedSaveLocation());
  if (!chosen) return false;
  // From here on only this adjusted path counts, so the checks apply to the place that is written,
  // not to the text chosen in the dialog.
  const fs::path location = PackagePaths::saveLocation(*chosen);
  if (!canSaveAs(window, location)) return false;
  try {
    document.saveAs(location);
    recent_.add(*document.location());
    return true;
  } catch (...) {
    reportFailure(&window, "The document “%@” could not be saved.", document.displayName());
    return false;
  }
}

bool DocumentController::canSaveAs(DocumentWindow& window, const fs::path& location) {
  // Refusals name the reason; nothing has been written when they are shown.
  auto refuse = [&](std::string detail) {
    prompts_.showError(
        &window,
        localizedFormat("The document “%@” could not be saved.", {window.document().displayName()}),
        detail);
    return false;
  };
  const std::string fileName = location.filename().string();
  // Saving into a package would nest a document inside another, and the next
  // save of the outer one would delete it.
  if (auto package = PackagePaths::enclosingPackage(location))
    return refuse(localizedFormat("A document can’t be saved inside the package “%@”.",
                                  {package->filename().string()}));
  // The window's own file passes this test and goes on to the replace question. Another window's
  // file is refused, as two windows would then write to one place.
  DocumentWindow* other = windowFor(location);
  if (other && other != &window)
    return refuse(localizedFormat("“%@” is open in another window.", {fileName}));
  std::error_code error;
  // symlink_status does not follow links, so a link whose target is gone still counts as existing
  // and is asked about.
  if (!fs::exists(fs::symlink_status(location, error))) return true;
  return prompts_.confirmReplace(&window, fileName);
}

void DocumentController::revert(DocumentWindow& window) {
  OpenDocument& document = window.document();
  if (!document.location() || !document.isDirty()) return;
  if (!prompts_.confirmRevert(&window, document.displayName())) return;
  // A copy, because the callback compares it with where the document is by then.
  const fs::path location = *document.location();
  reads_.read(location, [this, target = QPointer<DocumentWindow>(&window),
                         location](const DocumentReads::Result& read) {
    // A window closed, or saved elsewhere, while the file was read keeps what it has.
    if (!target || target->document().location() != location) return;
    if (read.project) return target->document().revert(*read.project);
    // No exception is being handled in this callback, so the error stored by the read is passed
    // along.
    reportFailure(target, "The document “%@” could not be reverted.",
                  target->document().displayName(), read.error);
  });
}

bool DocumentController::windowWillClose(DocumentWindow& window) {
  // A window already decided by closeAll skips the question.
  bool closes = closingDecided_.contains(&window) || decideClosing(window);
  // Dropped from the list now rather than on destruction, so lookups by path no longer find a
  // window that is closing.
  if (closes) forget(&window);
  return closes;
}

bool DocumentController::decideClosing(DocumentWindow& window) {
  // Comes before the dirty test, so that a change made by closing a designer would still be asked
  // about.
  window.closeGradientDesigners();
  if (!window.document().isDirty()) return true;
  switch (prompts_.askToSaveChanges(&window, window.document().displayName())) {
    case DocumentPrompts::CloseAnswer::save:
      // A save that fails or is cancelled keeps the window open.
      return save(window);
    case DocumentPrompts::CloseAnswer::discard:
      return true;
    case DocumentPrompts::CloseAnswer::cancel:
      return false;
  }
  return false;
}

bool DocumentController::closeAll() {
  // Every window is decided before any closes, so a Cancel keeps them all.
  const std::vector<DocumentWindow*> windows = windows_;
  // Exports are settled before any question about saving, so refusing to stop one ends the whole
  // close early. The loops use the copy because closing removes entries from windows_.
  for (DocumentWindow* window : windows)
    if (!window->editor().stopExportBeforeClosing()) return false;
  for (DocumentWindow* window : windows)
    if (!decideClosing(*window)) return false;
  // A document whose changes are to be discarded is still dirty; without this mark its window
  // would ask again on closing.
  for (DocumentWindow* window : windows) closingDecided_.insert(window);
  bool allClosed = true;
  // close() stands before the && so that the remaining windows are still closed after one has
  // refused.
  for (DocumentWindow* window : windows) allClosed = window->close() && allClosed;
  // A window that stayed open must be asked again next time.
  closingDecided_.clear();
  return allClosed;
}

// The default error is the exception being handled at the call, so calls that leave it out belong
// inside a catch block.
void DocumentController::reportFailure(QWidget* parent, const char* englishFormat,
                                       const std::string& name, std::exception_ptr error) {
  prompts_.showError(parent, localizedFormat(englishFormat, {name}), errorDescription(error));
}

}  // namespace pictova
