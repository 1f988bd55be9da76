#include "app/DocumentController.h"

#include <QApplication>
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

// The user-facing description of the exception being handled.
std::string currentErrorDescription() {
  try {
    throw;
  } catch (const Error& error) {
    return error.description();
  } catch (const std::exception&) {
    return localizedText("The operation could not be completed.");
  }
}

// An untitled document nobody has changed, or changed back.
bool isUntouched(const DocumentWindow& window) {
  return !window.document().location() && !window.document().isDirty();
}

}  // namespace

DocumentController::DocumentController(DocumentPrompts& prompts, ShellCommands shell)
    : prompts_(prompts), shell_(std::move(shell)) {}

DocumentController::~DocumentController() {
  for (DocumentWindow* window : std::vector(windows_)) delete window;
}

DocumentWindow& DocumentController::addWindow(std::unique_ptr<OpenDocument> document) {
  auto* window = new DocumentWindow(std::move(document), *this, shell_);
  // Each window opens a step below and right of the last one, not on top of it.
  if (!windows_.empty()) cascadeFrom(*windows_.back(), *window);
  windows_.push_back(window);
  connect(window, &QObject::destroyed, this, [this, window] { forget(window); });
  window->show();
  window->activateWindow();
  return *window;
}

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
  if (!window && windows_.size() == 1) window = windows_.front();
  return window && isUntouched(*window) ? window : nullptr;
}

DocumentWindow& DocumentController::openWindow(const fs::path& path) {
  DocumentWindow& window = addWindow(OpenDocument::read(path));
  recent_.add(*window.document().location());
  return window;
}

void DocumentController::openDocuments(const std::vector<std::filesystem::path>& paths) {
  DocumentWindow* replaceable = replaceableWindow();
  bool opened = false;
  std::vector<DocumentPrompts::OpenFailure> failures;
  for (const auto& path : paths) {
    if (DocumentWindow* open = windowFor(path)) {
      open->raise();
      open->activateWindow();
      recent_.add(*open->document().location());
      opened = true;
      continue;
    }
    try {
      openWindow(path);
      opened = true;
    } catch (...) {
      std::string name = OpenDocument::documentLocation(path).filename().string();
      failures.push_back({localizedFormat("The document “%@” could not be opened.", {name}),
                          currentErrorDescription()});
    }
  }
  if (opened && replaceable) replaceable->close();
  prompts_.reportOpenFailures(QApplication::activeWindow(), failures);
}

void DocumentController::openRecovered(DocumentWindow& from,
                                       const ProjectRecoverySnapshot& snapshot) {
  const fs::path file = snapshot.documentFile().value_or(fs::path());
  DocumentWindow* target = windowFor(file);
  if (!target) {
    try {
      target = &openWindow(file);
    } catch (...) {
      reportFailure(&from, "The document “%@” could not be opened.", file.filename().string());
      from.editor().editor().takeOverSnapshot(snapshot);
      return;
    }
  }
  target->editor().editor().takeOverSnapshot(snapshot);
  target->raise();
  target->activateWindow();
  if (target != &from && isUntouched(from)) from.close();
}

void DocumentController::openWithDialog() {
  openDocuments(prompts_.chooseDocumentsToOpen(QApplication::activeWindow()));
}

bool DocumentController::save(DocumentWindow& window) {
  OpenDocument& document = window.document();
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
  DocumentWindow* other = windowFor(location);
  if (other && other != &window)
    return refuse(localizedFormat("“%@” is open in another window.", {fileName}));
  std::error_code error;
  if (!fs::exists(fs::symlink_status(location, error))) return true;
  return prompts_.confirmReplace(&window, fileName);
}

void DocumentController::revert(DocumentWindow& window) {
  OpenDocument& document = window.document();
  if (!document.location() || !document.isDirty()) return;
  if (!prompts_.confirmRevert(&window, document.displayName())) return;
  try {
    document.revert();
  } catch (...) {
    reportFailure(&window, "The document “%@” could not be reverted.", document.displayName());
  }
}

bool DocumentController::windowWillClose(DocumentWindow& window) {
  bool closes = closingDecided_.contains(&window) || decideClosing(window);
  if (closes) forget(&window);
  return closes;
}

bool DocumentController::decideClosing(DocumentWindow& window) {
  window.closeGradientDesigners();
  if (!window.document().isDirty()) return true;
  switch (prompts_.askToSaveChanges(&window, window.document().displayName())) {
    case DocumentPrompts::CloseAnswer::save:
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
  for (DocumentWindow* window : windows)
    if (!window->editor().stopExportBeforeClosing()) return false;
  for (DocumentWindow* window : windows)
    if (!decideClosing(*window)) return false;
  for (DocumentWindow* window : windows) closingDecided_.insert(window);
  bool allClosed = true;
  for (DocumentWindow* window : windows) allClosed = window->close() && allClosed;
  closingDecided_.clear();
  return allClosed;
}

void DocumentController::reportFailure(QWidget* parent, const char* englishFormat,
                                       const std::string& name) {
  std::string detail = currentErrorDescription();
  prompts_.showError(parent, localizedFormat(englishFormat, {name}), detail);
}

}  // namespace pictova
