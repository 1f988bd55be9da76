#pragma once

#include <filesystem>
#include <optional>

class QWidget;

namespace pictova {

// Asks the user for a folder to write into.
class FolderChooser {
 public:
  virtual ~FolderChooser() = default;
  // None when the user cancelled.
  virtual std::optional<std::filesystem::path> chooseFolder(QWidget* parent) = 0;
};

// A modal folder dialog that may create folders, with the prompt "Choose",
// starting in the destination chosen last.
class DialogFolderChooser : public FolderChooser {
 public:
  std::optional<std::filesystem::path> chooseFolder(QWidget* parent) override;
};

}  // namespace pictova
