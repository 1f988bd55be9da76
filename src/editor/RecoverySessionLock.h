#pragma once

#include <filesystem>

#include "model/Uuid.h"

namespace pictova {

// Marks a window's snapshot as belonging to a live window: an advisory lock
// on a hidden file beside the snapshot, held by the process as long as the
// window lives. Another window, in this or any other process, sees the lock
// and does not offer the snapshot for recovery. The lock goes away with the
// process, so a crash leaves the snapshot free to be offered.
class RecoverySessionLock {
 public:
  RecoverySessionLock() = default;
  // Lets go of the lock and leaves its file.
  ~RecoverySessionLock();
  RecoverySessionLock(const RecoverySessionLock&) = delete;
  RecoverySessionLock& operator=(const RecoverySessionLock&) = delete;

  // Takes the lock of `id` in `folder`; does nothing when held already.
  void acquire(const std::filesystem::path& folder, const Uuid& id);
  bool isAcquired() const { return descriptor_ >= 0; }
  // Lets go of the lock and removes its file.
  void release();

  // Whether a live window holds the lock of `id` in `folder`.
  static bool isHeld(const std::filesystem::path& folder, const Uuid& id);
  // Removes the lock file of a snapshot nobody holds any more.
  static void removeFile(const std::filesystem::path& folder, const Uuid& id);

 private:
  static std::filesystem::path lockFile(const std::filesystem::path& folder, const Uuid& id);

  int descriptor_ = -1;
  std::filesystem::path file_;
};

}  // namespace pictova
