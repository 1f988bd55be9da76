#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace pictova {

// An open file descriptor, closed when the value goes away.
class FileDescriptor {
 public:
  FileDescriptor() = default;
  explicit FileDescriptor(int fd) : fd_(fd) {}
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  ~FileDescriptor();

  // Opens `name` inside the directory `directoryFd` (AT_FDCWD for a path) for
  // reading. Non-blocking, so a FIFO or device opens at once and can be refused.
  // A symbolic link at the last component is followed only when asked.
  static FileDescriptor openForReading(int directoryFd, const std::string& name, bool followLink,
                                       int extraFlags = 0);

  bool isOpen() const { return fd_ >= 0; }
  int get() const { return fd_; }
  int release();
  std::optional<struct stat> status() const;

  // The whole contents of the file the user chose at `path` (a link there is
  // followed); none when it is not a regular file. Throws FileError: noSuchFile,
  // readTooLarge beyond `limit` bytes, readUnknown.
  static std::optional<std::vector<std::uint8_t>> readChosenFile(const std::filesystem::path& path,
                                                                 std::size_t limit);

  // The whole contents of the open regular file. Throws FileError: readTooLarge
  // beyond `limit` bytes, readUnknown (naming `fileName`) when reading fails.
  std::vector<std::uint8_t> readAll(std::size_t limit, const std::string& fileName) const;

 private:
  int fd_ = -1;
};

}  // namespace pictova
