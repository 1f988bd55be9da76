#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "model/FileDescriptor.h"

namespace pictova {

// Reads the direct children of one directory as untrusted input: never through
// a symbolic link, regular files only, every read size-limited.
class DirectoryReader {
 public:
  explicit DirectoryReader(FileDescriptor directory) : directory_(std::move(directory)) {}

  // The directory at `path`; a link at `path` itself is followed, since the
  // caller chose that location. None when it is not an openable directory.
  static std::optional<DirectoryReader> open(const std::filesystem::path& path);

  // The child directory `name`, not through a link; none otherwise.
  std::optional<DirectoryReader> directory(const std::string& name) const;

  // The names of the regular files directly inside, in byte order.
  std::vector<std::string> regularFileNames() const;

  // The contents of the regular file `name`; none when there is no such entry
  // or it is anything else (a link, a folder, a FIFO, a device). Throws
  // FileError when the file is larger than `limit` bytes or cannot be read.
  std::optional<std::vector<std::uint8_t>> readRegularFile(const std::string& name,
                                                           std::size_t limit) const;

 private:
  FileDescriptor directory_;
};

}  // namespace pictova
