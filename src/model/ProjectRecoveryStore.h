#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/ProjectRecoverySnapshot.h"

namespace pictova {

// The folder of crash-recovery snapshots: one compact JSON file per editor
// window, named by its session identifier. The store keeps nothing in memory.
class ProjectRecoveryStore {
 public:
  // Everything the store takes from its surroundings, so tests can supply their own.
  struct Environment {
    std::optional<std::filesystem::path> dataFolder;  // per-user data; none: no recovery folder
    std::vector<std::string> launchArguments;  // "--pictova-ui-testing" selects the test folder
    std::function<ReferenceDate()> clock = ReferenceDate::now;
    // The largest snapshot file saved and read.
    std::size_t snapshotByteLimit = maxSnapshotBytes;
  };

  static constexpr std::size_t maxSnapshotBytes = 256u << 20;

  explicit ProjectRecoveryStore(Environment environment) : environment_(std::move(environment)) {}

  // $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
  static std::optional<std::filesystem::path> userDataFolder(const char* xdgDataHome,
                                                             const char* home);
  // The surroundings of this process.
  static Environment systemEnvironment(std::vector<std::string> launchArguments);

  // <data>/tamarek.pictova/Recovery ("Recovery-UI-Tests" in test mode). Creates nothing.
  std::optional<std::filesystem::path> recoveryFolder() const;

  // A snapshot of `project` taken now, for the window `id`, recording the
  // document's file when it has one.
  ProjectRecoverySnapshot snapshot(
      const Uuid& id, IconProject project,
      const std::optional<std::filesystem::path>& documentFile = std::nullopt) const;

  // Stores the snapshot atomically, replacing the window's earlier one. The
  // folder is made private (0700) and the file readable by its owner only.
  // Throws FileError (noSuchFile without a data folder, writeTooLarge beyond
  // the snapshot byte limit or the layer and text limits, which the look-up
  // would skip) or JsonEncodingError.
  void saveRecoverySnapshot(const ProjectRecoverySnapshot& snapshot) const;

  // The snapshot with the strictly latest savedAt among the readable ones,
  // leaving out `excluding`, under any file name. Hidden files, anything but
  // regular files, oversize files, files that do not decode and projects
  // beyond the layer and text limits are skipped.
  // Never throws.
  std::optional<ProjectRecoverySnapshot> latestRecoverySnapshot(
      const std::optional<Uuid>& excluding) const;
  // The same among the readable snapshots `isCandidate` accepts.
  std::optional<ProjectRecoverySnapshot> latestRecoverySnapshot(
      const std::function<bool(const ProjectRecoverySnapshot&)>& isCandidate) const;

  // Removes one window's snapshot: "<id>.json" and any file a look-up found
  // it in; problems are ignored.
  void deleteRecoverySnapshot(const Uuid& id) const;
  // Removes the whole folder; problems are ignored.
  void removeRecoveryFolder() const;

 private:
  Environment environment_;
};

}  // namespace pictova
