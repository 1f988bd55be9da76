#include "model/ProjectRecoveryStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>

#include "model/AtomicFile.h"
#include "model/DirectoryReader.h"
#include "model/FileDescriptor.h"
#include "model/FileError.h"
#include "model/ProjectJson.h"
#include "model/SizeLimit.h"

namespace pictova {

namespace {

constexpr char kAppFolder[] = "tamarek.pictova";
constexpr char kUITestingArgument[] = "--pictova-ui-testing";
constexpr char kExtension[] = ".json";

// Creates `folder` and any missing parents, each readable by the user only.
void createPrivateFolders(const std::filesystem::path& folder) {
  std::error_code ignored;
  if (folder.empty() || std::filesystem::is_directory(folder, ignored)) return;
  if (folder.has_relative_path() && folder.parent_path() != folder)
    createPrivateFolders(folder.parent_path());
  if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
    throw FileError(FileError::Code::writeUnknown, folder.filename().string(), errno);
}

// A folder made earlier, by hand or by an older version, may be readable by
// others: snapshots hold the user's work, so it is made the user's alone.
// A link is left alone, as is a folder that is not the user's.
void makePrivate(const std::filesystem::path& folder) {
  const FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  const auto info = fd.status();
  if (info && info->st_uid == ::geteuid() && (info->st_mode & 077) != 0) ::fchmod(fd.get(), 0700);
}

std::string fileName(const Uuid& id) { return id.text() + kExtension; }

// The files each snapshot identifier was last read from, across every store in
// the process: a snapshot found under another name than "<id>.json" must go
// when its window's snapshot is deleted, or every new window offers it again.
class ReadFiles {
 public:
  void remember(const Uuid& id, const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    files_[id].insert(file);
  }
  std::set<std::filesystem::path> take(const Uuid& id) {
    std::lock_guard lock(mutex_);
    auto node = files_.extract(id);
    return node ? std::move(node.mapped()) : std::set<std::filesystem::path>();
  }

 private:
  std::mutex mutex_;
  std::map<Uuid, std::set<std::filesystem::path>> files_;
};

// Never destroyed: the recovery worker thread may still delete a snapshot
// while the program's statics are destroyed at exit.
ReadFiles& readFiles() {
  static auto* files = new ReadFiles;
  return *files;
}

}  // namespace

std::optional<std::filesystem::path> ProjectRecoveryStore::userDataFolder(const char* xdgDataHome,
                                                                          const char* home) {
  if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute()) return xdgDataHome;
  if (home && std::filesystem::path(home).is_absolute())
    return std::filesystem::path(home) / ".local" / "share";
  return std::nullopt;
}

ProjectRecoveryStore::Environment ProjectRecoveryStore::systemEnvironment(
    std::vector<std::string> launchArguments) {
  return Environment{userDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")),
                     std::move(launchArguments), ReferenceDate::now};
}

std::optional<std::filesystem::path> ProjectRecoveryStore::recoveryFolder() const {
  if (!environment_.dataFolder) return std::nullopt;
  const auto& arguments = environment_.launchArguments;
  const bool testing =
      std::find(arguments.begin(), arguments.end(), kUITestingArgument) != arguments.end();
  return *environment_.dataFolder / kAppFolder / (testing ? "Recovery-UI-Tests" : "Recovery");
}

ProjectRecoverySnapshot ProjectRecoveryStore::snapshot(
    const Uuid& id, IconProject project,
    const std::optional<std::filesystem::path>& documentFile) const {
  std::optional<std::string> location;
  if (documentFile) location = documentFile->string();
  return ProjectRecoverySnapshot{id, environment_.clock(), std::move(project), std::move(location)};
}

void ProjectRecoveryStore::saveRecoverySnapshot(const ProjectRecoverySnapshot& snapshot) const {
  const auto folder = recoveryFolder();
  if (!folder) throw FileError(FileError::Code::noSuchFile);
  const std::string name = fileName(snapshot.id);
  if (!projectWithinLimits(snapshot.project)) throw FileError(FileError::Code::writeTooLarge, name);
  createPrivateFolders(*folder);
  makePrivate(*folder);
  // Streamed to the file: with its images a large project's snapshot runs to
  // a hundred megabytes and more, taken every few seconds while the user
  // works. Past the size limit the writing stops, and the temporary file goes
  // without replacing the earlier snapshot.
  FileReplacement file(*folder / name, 0600);
  std::size_t size = 0;
  JsonWriter writer(JsonStyle::compact, [&](std::string_view text) {
    size += text.size();
    requireReadableSize(size, environment_.snapshotByteLimit, name);
    file.write(text);
  });
  writeJson(writer, snapshot);
  writer.finish();
  file.commit();
}

std::optional<ProjectRecoverySnapshot> ProjectRecoveryStore::latestRecoverySnapshot(
    const std::optional<Uuid>& excluding) const {
  return latestRecoverySnapshot([&](const ProjectRecoverySnapshot& snapshot) {
    return !excluding || snapshot.id != *excluding;
  });
}

std::optional<ProjectRecoverySnapshot> ProjectRecoveryStore::latestRecoverySnapshot(
    const std::function<bool(const ProjectRecoverySnapshot&)>& isCandidate) const {
  const auto folder = recoveryFolder();
  if (!folder) return std::nullopt;
  const auto directory = DirectoryReader::open(*folder);
  if (!directory) return std::nullopt;

  std::optional<ProjectRecoverySnapshot> latest;
  for (const auto& name : directory->regularFileNames()) {
    // Hidden names include the temporary files of saves in progress. Any
    // other name counts: a snapshot may have been copied or renamed.
    if (name.starts_with(".")) continue;
    try {
      const auto bytes = directory->readRegularFile(name, environment_.snapshotByteLimit);
      if (!bytes) continue;
      auto snapshot = decodeJsonDocument<ProjectRecoverySnapshot>(
          {reinterpret_cast<const char*>(bytes->data()), bytes->size()});
      readFiles().remember(snapshot.id, *folder / name);
      if (!isCandidate(snapshot)) continue;
      if (!latest || snapshot.savedAt > latest->savedAt) latest = std::move(snapshot);
    } catch (const Error&) {
      // Unreadable, oversize or not a snapshot: left alone, as any other stray file.
    }
  }
  return latest;
}

void ProjectRecoveryStore::deleteRecoverySnapshot(const Uuid& id) const {
  const auto folder = recoveryFolder();
  if (!folder) return;
  ::unlink((*folder / fileName(id)).c_str());
  for (const auto& file : readFiles().take(id))
    if (file.parent_path() == *folder) ::unlink(file.c_str());
}

void ProjectRecoveryStore::removeRecoveryFolder() const {
  std::error_code ignored;
  if (const auto folder = recoveryFolder()) std::filesystem::remove_all(*folder, ignored);
}

}  // namespace pictova
