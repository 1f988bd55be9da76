/*
 * Converts strings and paths between Qt and the standard library; path bytes go through QFile's
 * name encoding in both directions, while plain text is taken as UTF-8.
 */
#include "app/QtText.h"

#include <QFile>

namespace pictova {

QString toQString(const std::string& text) { return QString::fromStdString(text); }

std::filesystem::path toPath(const QString& path) {
  return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString toQString(const std::filesystem::path& path) {
  return QFile::decodeName(QByteArray::fromStdString(path.native()));
}

}  // namespace pictova
