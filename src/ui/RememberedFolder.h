#pragma once

#include <QString>

namespace pictova {

// The folder a file dialog starts in: the one last used for the same kind of
// file (kept in the settings) while it still exists, else the user's
// documents folder (pictures for artwork), else home. Never the program's
// working folder.
class RememberedFolder {
 public:
  enum class Kind { projects, artwork, palettes, gradients, exportDestinations };

  explicit RememberedFolder(Kind kind) : kind_(kind) {}

  // Where the dialog of this kind starts.
  QString startFolder() const;
  // The user chose something in `folder`: the next dialog of this kind starts there.
  void remember(const QString& folder) const;
  // The same for the folder that holds `file`.
  void rememberFolderOf(const QString& file) const;

 private:
  QString settingsKey() const;

  Kind kind_;
};

}  // namespace pictova
