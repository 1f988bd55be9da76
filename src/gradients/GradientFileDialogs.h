#pragma once

#include <filesystem>
#include <optional>
#include <string>

class QWidget;

namespace pictova {

// Asks the user for a gradient file to read or a place to write one. The
// designer only talks to this interface, so its import and export are tested
// without dialogs.
class GradientFileChooser {
 public:
  virtual ~GradientFileChooser() = default;
  // The gradient (or plain JSON) file chosen to import; none when cancelled.
  virtual std::optional<std::filesystem::path> chooseFileToImport(QWidget* parent) = 0;
  // Where to export, starting from `suggestedName`; none when cancelled.
  virtual std::optional<std::filesystem::path> chooseExportDestination(
      QWidget* parent, const std::string& suggestedName) = 0;
};

// The desktop's file dialogs.
class DialogGradientFileChooser : public GradientFileChooser {
 public:
  std::optional<std::filesystem::path> chooseFileToImport(QWidget* parent) override;
  std::optional<std::filesystem::path> chooseExportDestination(
      QWidget* parent, const std::string& suggestedName) override;
};

}  // namespace pictova
