#pragma once

#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace pictova {

// Asks the user for a document file to read or a place to write one. Views
// that import and export (the gradient designer, the colour library) only
// talk to this interface, so they are tested without dialogs.
class DocumentFileChooser {
 public:
  virtual ~DocumentFileChooser() = default;
  // The file chosen to import; none when cancelled.
  virtual std::optional<std::filesystem::path> chooseFileToImport(QWidget* parent) = 0;
  // Where to export, starting from `suggestedName`; none when cancelled.
  virtual std::optional<std::filesystem::path> chooseExportDestination(
      QWidget* parent, const std::string& suggestedName) = 0;
};

}  // namespace pictova
