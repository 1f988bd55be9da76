#include "model/WorkFolderLock.h"

#include <cctype>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "model/AtomicFile.h"
#include "model/Uuid.h"

namespace pictova {

namespace {

FileDescriptor openFolder(const std::filesystem::path& folder) {
  return FileDescriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// Creating and locking a work folder, and looking for abandoned ones, happen
// under a lock on the folder that holds them: otherwise a cleaner could find
// a folder between its creation and its lock and take it for abandoned.
class ParentLock {
 public:
  explicit ParentLock(const std::filesystem::path& parent)
      : parent_(openFolder(parent.empty() ? "." : parent)) {
    locked_ = parent_.isOpen() && ::flock(parent_.get(), LOCK_EX) == 0;
  }
  ~ParentLock() {
    if (locked_) ::flock(parent_.get(), LOCK_UN);
  }
  ParentLock(const ParentLock&) = delete;
  ParentLock& operator=(const ParentLock&) = delete;
  bool isLocked() const { return locked_; }

 private:
  FileDescriptor parent_;
  bool locked_ = false;
};

// A work folder's name is its prefix and a UUID, or the UUID's first 13
// characters (the short form saves use, so that long package names fit).
bool isWorkFolderName(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || !name.starts_with(prefix)) return false;
  const std::string_view id = name.substr(prefix.size());
  if (Uuid::fromString(id).has_value()) return true;
  if (id.size() != 13 || id[8] != '-') return false;
  for (std::size_t i = 0; i < id.size(); ++i)
    if (i != 8 && !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
  return true;
}

}  // namespace

WorkFolderLock WorkFolderLock::create(const std::filesystem::path& folder) {
  const ParentLock parent(folder.parent_path());
  createDirectory(folder);
  // Where the file system has no locks, the folder goes unlocked: a cleaner
  // there cannot take a lock either, so it leaves every folder alone.
  FileDescriptor opened = openFolder(folder);
  if (opened.isOpen()) ::flock(opened.get(), LOCK_EX | LOCK_NB);
  return WorkFolderLock(std::move(opened));
}

void WorkFolderLock::removeAbandoned(const std::filesystem::path& parent, std::string_view prefix) {
  const ParentLock lock(parent);
  // Without the lock a folder could be caught between creation and locking.
  if (!lock.isLocked()) return;
  std::vector<std::filesystem::path> candidates;
  std::error_code error;
  for (std::filesystem::directory_iterator entry(parent, error), end; !error && entry != end;
       entry.increment(error)) {
    if (isWorkFolderName(entry->path().filename().string(), prefix))
      candidates.push_back(entry->path());
  }
  for (const auto& candidate : candidates) {
    // Opened without following a link: only a real folder is ours.
    const FileDescriptor folder = openFolder(candidate);
    if (!folder.isOpen() || ::flock(folder.get(), LOCK_EX | LOCK_NB) != 0) continue;
    std::error_code ignored;
    std::filesystem::remove_all(candidate, ignored);
  }
}

}  // namespace pictova
