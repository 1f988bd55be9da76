#pragma once

#include <QList>
#include <QUrl>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace pictova {

// A file dropped on the sidebar that may be handed to the artwork import,
// with a name that is safe to show.
struct DroppedFile {
  std::filesystem::path path;
  std::string displayName;

  bool operator==(const DroppedFile&) const = default;
};

// Larger files are not offered to the import at all.
inline constexpr std::uintmax_t maxDroppedFileBytes = 256u << 20;

// The dropped URLs that name local regular files (no folders, FIFOs,
// devices or symbolic links) of at most maxDroppedFileBytes, in drop order.
std::vector<DroppedFile> droppedFiles(const QList<QUrl>& urls);

// The file name without control characters and bidirectional overrides or
// isolates, which could disguise the name (an "exe.png" reading backwards).
std::string displayedFileName(const std::filesystem::path& path);

}  // namespace pictova
