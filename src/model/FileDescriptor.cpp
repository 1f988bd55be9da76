/*
 * Owns one POSIX descriptor and reads whole regular files through it under a size cap. A negative
 * number means that nothing is held, and moves go through release, which leaves the source at -1
 * so that a descriptor has one owner to close it. Opening reports failure through isOpen, not by
 * throwing; readChosenFile then checks the type before readAll runs.
 */
#include "model/FileDescriptor.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "model/FileError.h"

namespace pictova {

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  // Without this test a self-move would close the descriptor and then keep its dead number.
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.release();
  }
  return *this;
}

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

FileDescriptor FileDescriptor::openForReading(int directoryFd, const std::string& name,
                                              bool followLink, int extraFlags) {
  // O_CLOEXEC keeps the descriptor out of programs started by exec, and O_NOCTTY keeps a terminal
  // from becoming the controlling one.
  const int flags =
      O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | (followLink ? 0 : O_NOFOLLOW) | extraFlags;
  return FileDescriptor(::openat(directoryFd, name.c_str(), flags));
}

std::optional<std::vector<std::uint8_t>> FileDescriptor::readChosenFile(
    const std::filesystem::path& path, std::size_t limit) {
  const auto fd = openForReading(AT_FDCWD, path.string(), true);
  if (!fd.isOpen()) {
    if (errno == ENOENT || errno == ENOTDIR) throw FileError(FileError::Code::noSuchFile);
    throw FileError(FileError::Code::readUnknown, path.filename().string(), errno);
  }
  const auto info = fd.status();
  if (!info || !S_ISREG(info->st_mode)) return std::nullopt;
  return fd.readAll(limit, path.filename().string());
}

int FileDescriptor::release() { return std::exchange(fd_, -1); }

std::optional<struct stat> FileDescriptor::status() const {
  struct stat info {};
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) return std::nullopt;
  return info;
}

std::vector<std::uint8_t> FileDescriptor::readAll(std::size_t limit,
                                                  const std::string& fileName) const {
  const auto info = status();
  if (!info) throw FileError(FileError::Code::readUnknown, fileName, errno);
  // Refuses by the reported size before any memory is set aside; the checks in the loop count the
  // bytes that really arrive.
  if (static_cast<std::uint64_t>(info->st_size) > limit)
    throw FileError(FileError::Code::readTooLarge);

  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(info->st_size));
  std::size_t filled = 0;
  for (;;) {
    // One byte of headroom notices a file that grew past the limit meanwhile.
    if (filled == bytes.size()) {
      if (bytes.size() > limit) throw FileError(FileError::Code::readTooLarge);
      // Doubles from at least 4096 bytes up to limit + 1. With a limit of 10000 and a reported
      // size of 0, the buffer grows to 4096, 8192 and 10001, and filling the last one proves the
      // file too large.
      bytes.resize(std::min(limit + 1, std::max<std::size_t>(bytes.size() * 2, 4096)));
    }
    const ssize_t count = ::read(fd_, bytes.data() + filled, bytes.size() - filled);
    if (count < 0) {
      // A signal came before any data; filled is unchanged, so the same read is repeated.
      if (errno == EINTR) continue;
      throw FileError(FileError::Code::readUnknown, fileName, errno);
    }
    if (count == 0) break;
    filled += static_cast<std::size_t>(count);
  }
  if (filled > limit) throw FileError(FileError::Code::readTooLarge);
  bytes.resize(filled);
  return bytes;
}

}  // namespace pictova
