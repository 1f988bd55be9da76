/*
 * Writes files through POSIX calls so that a failure leaves no partial result under the target
 * name. writeNewFile creates the target directly and unlinks it on error, while FileReplacement
 * fills a temporary file that commit renames over the target. Both share the same helpers for
 * creating, writing and syncing, and failed system calls surface as FileError with the errno.
 */
#include "model/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "model/FileDescriptor.h"
#include "model/FileError.h"
#include "model/Uuid.h"

namespace pictova {

namespace {

[[noreturn]] void throwWriteError(const std::filesystem::path& file, int error) {
  throw FileError(FileError::Code::writeUnknown, file.filename().string(), error);
}

FileDescriptor createFile(const std::filesystem::path& file, mode_t permissions) {
  // O_EXCL makes an existing name, even a symbolic link, an error, so later cleanup removes only a
  // file created here.
  FileDescriptor fd(
      ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, permissions));
  if (!fd.isOpen()) throwWriteError(file, errno);
  return fd;
}

void writeAll(const FileDescriptor& fd, std::string_view bytes, const std::filesystem::path& file) {
  // write may take fewer bytes than asked: if 4 of 10 go out, the loop continues with the
  // remaining 6.
  while (!bytes.empty()) {
    const ssize_t count = ::write(fd.get(), bytes.data(), bytes.size());
    if (count < 0) {
      if (errno == EINTR) continue;
      throwWriteError(file, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

void makeDurable(const FileDescriptor& fd, Durability durability,
                 const std::filesystem::path& file) {
  if (durability == Durability::immediate && ::fsync(fd.get()) != 0) throwWriteError(file, errno);
}

}  // namespace

void writeNewFile(const std::filesystem::path& file, std::string_view bytes, mode_t permissions,
                  Durability durability) {
  // Created outside the try block, so a failure because the file already exists does not unlink
  // that file.
  const FileDescriptor fd = createFile(file, permissions);
  try {
    writeAll(fd, bytes, file);
    makeDurable(fd, durability, file);
  } catch (...) {
    ::unlink(file.c_str());
    throw;
  }
}

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         mode_t permissions, Durability durability) {
  FileReplacement replacement(file, permissions);
  replacement.write(bytes);
  replacement.commit(durability);
}

// The members depend on their declaration order: temporary_ is built from file_, and fd_ opens
// temporary_. Sharing the parent folder keeps the rename within one directory.
FileReplacement::FileReplacement(std::filesystem::path file, mode_t permissions)
    : file_(std::move(file)),
      temporary_(file_.parent_path() /
                 ("." + file_.filename().string() + ".tmp-" + Uuid::generate().text())),
      fd_(createFile(temporary_, permissions)) {}

FileReplacement::~FileReplacement() {
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
}

void FileReplacement::write(std::string_view bytes) { writeAll(fd_, bytes, temporary_); }

void FileReplacement::commit(Durability durability) {
  // Synced before the rename, so with immediate durability the target name does not point at
  // unflushed bytes.
  makeDurable(fd_, durability, temporary_);
  fd_ = FileDescriptor();
  if (::rename(temporary_.c_str(), file_.c_str()) != 0) throwWriteError(file_, errno);
  // An empty path tells the destructor that nothing is left to remove; if the rename throws, the
  // path is still set and the file is unlinked.
  temporary_.clear();
}

void flushToDisk(const std::filesystem::path& path) {
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!fd.isOpen() || ::fsync(fd.get()) != 0) throwWriteError(path, errno);
}

void createDirectory(const std::filesystem::path& path, mode_t permissions) {
  if (::mkdir(path.c_str(), permissions) != 0) throwWriteError(path, errno);
}

}  // namespace pictova
