#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string_view>

#include "model/FileDescriptor.h"

namespace pictova {

// Writing files so that a reader never sees half of one. All throw FileError
// (writeUnknown) and leave nothing of a failed write behind.

// When written bytes must be on the disk: before the write returns, or when
// the caller flushes them (flushToDisk), as a writer of many files that only
// become visible together can do once for all of them.
enum class Durability { immediate, deferred };

// Creates `file`, which must not exist yet, holding `bytes`.
void writeNewFile(const std::filesystem::path& file, std::string_view bytes,
                  mode_t permissions = 0666, Durability durability = Durability::immediate);

// Replaces `file` as a whole: the bytes go to a hidden temporary file beside
// it, which is then renamed over `file`.
void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         mode_t permissions = 0666, Durability durability = Durability::immediate);

// Replaces a file as a whole with bytes given piece by piece, for contents
// too large to hold at once: they go to a hidden temporary file beside it,
// renamed over it by commit(). Left uncommitted (a write failed, or the
// caller gave up), the temporary file is removed and the file is untouched.
class FileReplacement {
 public:
  explicit FileReplacement(std::filesystem::path file, mode_t permissions = 0666);
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;
  ~FileReplacement();

  void write(std::string_view bytes);
  void commit(Durability durability = Durability::immediate);

 private:
  std::filesystem::path file_;
  std::filesystem::path temporary_;
  FileDescriptor fd_;
};

// Waits until a file's bytes, or a folder's entries, are on the disk.
void flushToDisk(const std::filesystem::path& path);

// Creates the directory `path` (not its parents). Throws FileError.
void createDirectory(const std::filesystem::path& path, mode_t permissions = 0777);

}  // namespace pictova
