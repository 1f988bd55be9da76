#pragma once

#include <filesystem>
#include <string_view>

#include "model/FileDescriptor.h"

namespace pictova {

// A hidden work folder (a package being saved, an export being assembled)
// that shows whether its owner still runs: the owner holds a lock on the
// folder for as long as it works, and the lock goes with the process however
// it ends. Folders left by a killed owner are removed by the next one that
// works in the same place; a folder whose owner runs is never touched.
class WorkFolderLock {
 public:
  WorkFolderLock(const WorkFolderLock&) = delete;
  WorkFolderLock& operator=(const WorkFolderLock&) = delete;
  WorkFolderLock(WorkFolderLock&&) = default;
  WorkFolderLock& operator=(WorkFolderLock&&) = default;

  // Creates the folder (not its parents) and locks it. Throws FileError.
  static WorkFolderLock create(const std::filesystem::path& folder);

  // Removes the folders in `parent` whose name is `prefix` followed by a
  // UUID and whose owner is gone. Never fails: what cannot be looked at or
  // removed stays.
  static void removeAbandoned(const std::filesystem::path& parent, std::string_view prefix);

 private:
  explicit WorkFolderLock(FileDescriptor folder) : folder_(std::move(folder)) {}

  FileDescriptor folder_;
};

}  // namespace pictova
