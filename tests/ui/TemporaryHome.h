#pragma once

#include <QByteArray>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

namespace pictova::testing {

// A home folder of the test's own while it lives: the user's folders
// (documents, pictures, home) come from it, and the folders the file
// dialogs remembered are forgotten.
class TemporaryHome {
 public:
  TemporaryHome() : savedHome_(qgetenv("HOME")), savedConfig_(qgetenv("XDG_CONFIG_HOME")) {
    qputenv("HOME", path().toUtf8());
    // No user-dirs.dirs there: Documents and Pictures are the standard names.
    qputenv("XDG_CONFIG_HOME", QDir(path()).filePath(".config").toUtf8());
    forgetRememberedFolders();
  }
  ~TemporaryHome() {
    restore("HOME", savedHome_);
    restore("XDG_CONFIG_HOME", savedConfig_);
    forgetRememberedFolders();
  }
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  QString path() const { return folder_.path(); }
  // Makes (if needed) and returns the folder `name` inside the home folder.
  QString folder(const QString& name) const {
    QDir(path()).mkpath(name);
    return QDir(path()).filePath(name);
  }

 private:
  static void restore(const char* name, const QByteArray& value) {
    if (value.isNull())
      qunsetenv(name);
    else
      qputenv(name, value);
  }
  static void forgetRememberedFolders() {
    QSettings settings;
    for (const QString& key : settings.allKeys())
      if (key.startsWith(QLatin1String("Pictova.Folders."))) settings.remove(key);
  }

  QTemporaryDir folder_;
  QByteArray savedHome_;
  QByteArray savedConfig_;
};

}  // namespace pictova::testing
