/*
 * Turns dropped URLs into a list of files that may be imported, each with a display name. URLs
 * that fail a check are skipped silently, so the result can be shorter than the drop, or empty.
 */
#include "layers/DroppedFiles.h"

#include <QString>
#include <system_error>

namespace pictova {

namespace {

bool isHiddenCharacter(char32_t c) {
  const bool control = c < 0x20 || (c >= 0x7F && c < 0xA0);
  const bool bidiControl = (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) ||
                           c == 0x200E || c == 0x200F || c == 0x061C;
  return control || bidiControl;
}

}  // namespace

std::string displayedFileName(const std::filesystem::path& path) {
  const QString name = QString::fromStdString(path.filename().string());
  QString shown;
  // Walking whole code points keeps characters beyond 16 bits intact, where single QChars would
  // split them.
  for (const char32_t c : name.toUcs4())
    if (!isHiddenCharacter(c)) shown += QString::fromUcs4(&c, 1);
  return shown.toStdString();
}

std::vector<DroppedFile> droppedFiles(const QList<QUrl>& urls) {
  std::vector<DroppedFile> files;
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) continue;
    const std::filesystem::path path = url.toLocalFile().toStdString();
    std::error_code error;
    // symlink_status: a link is refused rather than followed.
    if (!std::filesystem::is_regular_file(std::filesystem::symlink_status(path, error))) continue;
    const auto size = std::filesystem::file_size(path, error);
    // The limit itself is accepted: 268435456 bytes pass, one more does not.
    if (error || size > maxDroppedFileBytes) continue;
    // The path stays unfiltered because it must still open the file; only the shown name loses
    // characters.
    files.push_back({path, displayedFileName(path)});
  }
  return files;
}

}  // namespace pictova
