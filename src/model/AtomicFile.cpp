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

}  // namespace

void writeNewFile(const std::filesystem::path& file, std::string_view bytes, mode_t permissions,
                  Durability durability) {
  const FileDescriptor fd(
      ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, permissions));
  if (!fd.isOpen()) throwWriteError(file, errno);
  try {
    while (!bytes.empty()) {
      const ssize_t count = ::write(fd.get(), bytes.data(), bytes.size());
      if (count < 0) {
        if (errno == EINTR) continue;
        throwWriteError(file, errno);
      }
      bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    if (durability == Durability::immediate && ::fsync(fd.get()) != 0) throwWriteError(file, errno);
  } catch (...) {
    ::unlink(file.c_str());
    throw;
  }
}

void writeFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                         mode_t permissions, Durability durability) {
  const auto temporary =
      file.parent_path() / ("." + file.filename().string() + ".tmp-" + Uuid::generate().text());
  writeNewFile(temporary, bytes, permissions, durability);
  if (::rename(temporary.c_str(), file.c_str()) != 0) {
    const int error = errno;
    ::unlink(temporary.c_str());
    throwWriteError(file, error);
  }
}

void flushToDisk(const std::filesystem::path& path) {
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
  if (!fd.isOpen() || ::fsync(fd.get()) != 0) throwWriteError(path, errno);
}

void createDirectory(const std::filesystem::path& path, mode_t permissions) {
  if (::mkdir(path.c_str(), permissions) != 0) throwWriteError(path, errno);
}

}  // namespace pictova
