#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

namespace pictova {

// Writing files so that a reader never sees half of one. Both throw FileError
// (writeUnknown) and leave nothing of a failed write behind.

// Creates `file`, which must not exist yet, holding `bytes` flushed to disk.
void writeNewFile(const std::filesystem::path& file, std::string_view bytes,
                  mode_t permissions = 0666);

// Replaces `file` as a whole: the bytes go to a hidden temporary file beside
// it, which is then renamed over `file`.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         mode_t permissions = 0666);

// Creates the directory `path` (not its parents). Throws FileError.
void createDirectory(const std::filesystem::path& path, mode_t permissions = 0777);

}  // namespace pictova
