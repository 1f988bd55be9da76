#pragma once

#include <filesystem>

namespace pictova {

// Shows a file or folder to the user in the desktop's file manager.
class FileRevealer {
 public:
  virtual ~FileRevealer() = default;
  virtual void reveal(const std::filesystem::path& item) = 0;
};

// Asks the file manager to select the item (freedesktop FileManager1
// ShowItems over D-Bus); without one, opens the item with the desktop's default.
class DesktopFileRevealer : public FileRevealer {
 public:
  void reveal(const std::filesystem::path& item) override;
};

}  // namespace pictova
