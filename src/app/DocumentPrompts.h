#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class QWidget;

namespace pictova {

// The questions the document controller asks the user. The application
// answers with dialogs; tests answer in code.
class DocumentPrompts {
 public:
  enum class CloseAnswer { save, discard, cancel };

  virtual ~DocumentPrompts() = default;

  // Files chosen in an open dialog; empty when cancelled.
  virtual std::vector<std::filesystem::path> chooseDocumentsToOpen(QWidget* parent) = 0;
  // A location for Save As; none when cancelled.
  virtual std::optional<std::filesystem::path> chooseSaveLocation(
      QWidget* parent, const std::filesystem::path& suggested) = 0;
  // Whether to replace the existing `fileName` chosen for Save As.
  virtual bool confirmReplace(QWidget* parent, const std::string& fileName) = 0;
  // Whether to save the changes of `documentName` before it closes.
  virtual CloseAnswer askToSaveChanges(QWidget* parent, const std::string& documentName) = 0;
  // Whether to throw away the changes of `documentName` and read it again.
  virtual bool confirmRevert(QWidget* parent, const std::string& documentName) = 0;
  // Reports a failure: a short message and the error's description.
  virtual void showError(QWidget* parent, const std::string& message,
                         const std::string& detail) = 0;

  // A document that could not be opened: the message naming it and the
  // error's description.
  struct OpenFailure {
    std::string message;
    std::string detail;
  };
  // Reports documents that could not be opened in one message, without
  // waiting for the user: other programs may hand over files at any rate,
  // and while an earlier report is still open these join it.
  virtual void reportOpenFailures(QWidget* parent, const std::vector<OpenFailure>& failures) = 0;
};

}  // namespace pictova
