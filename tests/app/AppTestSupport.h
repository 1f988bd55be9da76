#pragma once

#include <QTemporaryDir>
#include <filesystem>

#include "app/QtText.h"

namespace pictova::testing {

// A temporary folder removed with everything in it at the end of the test.
class TemporaryFolder {
 public:
  std::filesystem::path path() const { return toPath(dir_.path()); }
  std::filesystem::path operator/(const std::string& name) const { return path() / name; }

 private:
  QTemporaryDir dir_;
};

// The window title as shown, without the modified-mark placeholder.
inline QString shownTitle(const QString& title) {
  return QString(title).remove(QStringLiteral("[*]"));
}

}  // namespace pictova::testing
