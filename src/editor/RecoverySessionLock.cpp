/*
 * Ties a snapshot to a live window through flock on a file named after its id. The lock lasts as
 * long as acquire()'s descriptor stays open, so descriptor_ doubles as the held flag. isHeld()
 * probes with a descriptor of its own and closes it again.
 */
#include "editor/RecoverySessionLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace pictova {

RecoverySessionLock::~RecoverySessionLock() {
  if (descriptor_ >= 0) ::close(descriptor_);
}

std::filesystem::path RecoverySessionLock::lockFile(const std::filesystem::path& folder,
                                                    const Uuid& id) {
  // Hidden, so the snapshot listing passes it by.
  return folder / ("." + id.text() + ".lock");
}

void RecoverySessionLock::acquire(const std::filesystem::path& folder, const Uuid& id) {
  if (descriptor_ >= 0) return;
  file_ = lockFile(folder, id);
  int descriptor = ::open(file_.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (descriptor < 0) return;
  // LOCK_NB fails at once when another descriptor holds the lock; descriptor_ then stays -1, and
  // isAcquired() is how a caller learns of it.
  if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
    ::close(descriptor);
    return;
  }
  descriptor_ = descriptor;
}

void RecoverySessionLock::release() {
  if (descriptor_ < 0) return;
  ::unlink(file_.c_str());
  ::close(descriptor_);
  descriptor_ = -1;
}

bool RecoverySessionLock::isHeld(const std::filesystem::path& folder, const Uuid& id) {
  // Without O_CREAT a probe leaves no file behind, and a missing file counts as not held.
  int descriptor = ::open(lockFile(folder, id).c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (descriptor < 0) return false;
  // Locks on separate opens conflict even inside one process.
  bool held = ::flock(descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
  ::close(descriptor);
  return held;
}

void RecoverySessionLock::removeFile(const std::filesystem::path& folder, const Uuid& id) {
  ::unlink(lockFile(folder, id).c_str());
}

}  // namespace pictova
