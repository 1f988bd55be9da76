/*
 * Lists and reads the entries of one directory through a descriptor that stays open, so lookups
 * start from that directory instead of resolving its full path again. A reader comes from a path
 * or from a name inside another reader, and the two file methods then work on the level it holds.
 * A directory that cannot be opened gives an empty result, while errors thrown by readAll pass
 * through to the caller.
 */
#include "model/DirectoryReader.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>

namespace pictova {

std::optional<DirectoryReader> DirectoryReader::open(const std::filesystem::path& path) {
  auto fd = FileDescriptor::openForReading(AT_FDCWD, path.string(), true, O_DIRECTORY);
  if (!fd.isOpen()) return std::nullopt;
  return DirectoryReader(std::move(fd));
}

std::optional<DirectoryReader> DirectoryReader::directory(const std::string& name) const {
  auto fd = FileDescriptor::openForReading(directory_.get(), name, false, O_DIRECTORY);
  if (!fd.isOpen()) return std::nullopt;
  return DirectoryReader(std::move(fd));
}

std::vector<std::string> DirectoryReader::regularFileNames() const {
  std::vector<std::string> names;
  // The listing consumes its own descriptor, so this reader can list again.
  auto listing = FileDescriptor::openForReading(directory_.get(), ".", false, O_DIRECTORY);
  if (!listing.isOpen()) return names;
  std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(listing.get()), ::closedir);
  if (!dir) return names;
  // closedir now closes the descriptor, so listing must give it up. Had fdopendir failed, listing
  // would still own and close it.
  listing.release();
  while (const dirent* entry = ::readdir(dir.get())) {
    struct stat info {};
    // AT_SYMLINK_NOFOLLOW reports a link as a link, so a link to a regular file fails S_ISREG. An
    // entry removed since readdir fails fstatat and is left out.
    if (::fstatat(directory_.get(), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(info.st_mode))
      names.emplace_back(entry->d_name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::optional<std::vector<std::uint8_t>> DirectoryReader::readRegularFile(const std::string& name,
                                                                          std::size_t limit) const {
  // Names come from documents: a name with a slash would reach outside.
  if (name.empty() || name.find('/') != std::string::npos) return std::nullopt;
  const auto fd = FileDescriptor::openForReading(directory_.get(), name, false);
  // The type is taken from the open descriptor, so it belongs to the very file that is read. A
  // failed open also ends here, since status gives nothing for a negative descriptor.
  const auto info = fd.status();
  if (!info || !S_ISREG(info->st_mode)) return std::nullopt;
  return fd.readAll(limit, name);
}

}  // namespace pictova
