#include "app/DocumentController.h"

#include <QApplication>
#include <algorithm>
#include <exception>

#include "app/DocumentPrompts.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "model/Error.h"
#include "model/LocalizedText.h"

namespace pictova {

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

}  // namespace

DocumentController::DocumentController(DocumentPrompts& prompts, ShellCommands shell)
    : prompts_(prompts), shell_(std::move(shell)) {}

DocumentController::~DocumentController() {
  for (DocumentWindow* window : std::vector(windows_)) delete window;
}

DocumentWindow& DocumentController::addWindow(std::unique_ptr<OpenDocument> document) {
  auto* window = new DocumentWindow(std::move(document), *this, shell_);
  windows_.push_back(window);
  connect(window, &QObject::destroyed, this, [this, window] { forget(window); });
  window->show();
  window->activateWindow();
  return *window;
}

void DocumentController::forget(const DocumentWindow* window) { std::erase(windows_, window); }

DocumentWindow& DocumentController::newDocument() {
  return addWindow(std::make_unique<OpenDocument>());
}

DocumentWindow* DocumentController::windowFor(const std::filesystem::path& path) const {
  for (DocumentWindow* window : windows_)
    if (window->document().isAt(path)) return window;
  return nullptr;
}

void DocumentController::openDocuments(const std::vector<std::filesystem::path>& paths) {
  for (const auto& path : paths) {
    if (DocumentWindow* open = windowFor(path)) {
      open->raise();
      open->activateWindow();
      continue;
    }
    try {
      addWindow(OpenDocument::read(path));
    } catch (...) {
      std::string name = OpenDocument::documentLocation(path).filename().string();
      reportFailure(QApplication::activeWindow(), "The document “%@” could not be opened.", name);
    }
  }
}

void DocumentController::openWithDialog() {
  openDocuments(prompts_.chooseDocumentsToOpen(QApplication::activeWindow()));
}

bool DocumentController::save(DocumentWindow& window) {
  OpenDocument& document = window.document();
  if (!document.canSaveInPlace()) return saveAs(window);
  try {
    document.save();
    return true;
  } catch (...) {
    reportFailure(&window, "The document “%@” could not be saved.", document.displayName());
    return false;
  }
}

bool DocumentController::saveAs(DocumentWindow& window) {
  OpenDocument& document = window.document();
  auto location = prompts_.chooseSaveLocation(&window, document.suggestedSaveLocation());
  if (!location) return false;
  try {
    document.saveAs(*location);
    return true;
  } catch (...) {
    reportFailure(&window, "The document “%@” could not be saved.", document.displayName());
    return false;
  }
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
  bool closes = true;
  if (window.document().isDirty()) {
    switch (prompts_.askToSaveChanges(&window, window.document().displayName())) {
      case DocumentPrompts::CloseAnswer::save:
        closes = save(window);
        break;
      case DocumentPrompts::CloseAnswer::discard:
        break;
      case DocumentPrompts::CloseAnswer::cancel:
        closes = false;
        break;
    }
  }
  if (closes) forget(&window);
  return closes;
}

bool DocumentController::closeAll() {
  for (DocumentWindow* window : std::vector(windows_))
    if (!window->close()) return false;
  return true;
}

void DocumentController::reportFailure(QWidget* parent, const char* englishFormat,
                                       const std::string& name) {
  std::string detail = currentErrorDescription();
  prompts_.showError(parent, localizedFormat(englishFormat, {name}), detail);
}

}  // namespace pictova
