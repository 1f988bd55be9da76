/*
 * Keeps one folder per kind of file in QSettings, under the key that settingsKey() picks.
 * remember() stores only a path that is a folder at that moment, and startFolder() tests it again
 * when reading, since it may have been removed or unmounted in between.
 */
#include "ui/RememberedFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace pictova {

namespace {

bool isFolder(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

}  // namespace

// These strings name values already saved in users' settings; changing one makes that kind forget
// its folder.
QString RememberedFolder::settingsKey() const {
  switch (kind_) {
    case Kind::projects:
      return QStringLiteral("Pictova.Folders.Projects");
    case Kind::artwork:
      return QStringLiteral("Pictova.Folders.Artwork");
    case Kind::palettes:
      return QStringLiteral("Pictova.Folders.Palettes");
    case Kind::gradients:
      return QStringLiteral("Pictova.Folders.Gradients");
    case Kind::exportDestinations:
      return QStringLiteral("Pictova.Folders.ExportDestinations");
  }
  return {};
}

QString RememberedFolder::startFolder() const {
  const QString last = QSettings().value(settingsKey()).toString();
  if (isFolder(last)) return last;
  // The user's folders as xdg-user-dirs names them; they may not exist.
  const QString standard =
      QStandardPaths::writableLocation(kind_ == Kind::artwork ? QStandardPaths::PicturesLocation
                                                              : QStandardPaths::DocumentsLocation);
  return isFolder(standard) ? standard : QDir::homePath();
}

void RememberedFolder::remember(const QString& folder) const {
  // Stored as an absolute path, so its meaning does not depend on the working folder of a later
  // run.
  if (isFolder(folder)) QSettings().setValue(settingsKey(), QFileInfo(folder).absoluteFilePath());
}

void RememberedFolder::rememberFolderOf(const QString& file) const {
  // Only the parent folder has to exist, so the name of a file not yet written works too.
  if (!file.isEmpty()) remember(QFileInfo(file).absolutePath());
}

}  // namespace pictova
