#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "export/ExportProgressReporter.h"
#include "export/IconExporter.h"
#include "export/NoReplaceRename.h"
#include "model/AtomicFile.h"
#include "model/FileError.h"

namespace pictova {

namespace fs = std::filesystem;

void IconExporter::writeFile(std::string_view data, const fs::path& file, Durability durability) {
  writeFileAtomically(file, data, 0666, durability);
  if (auto* reporter = ExportProgressReporter::current())
    reporter->advance(file.filename().string(), 1);
}

fs::path IconExporter::uniqueDestination(const fs::path& destination, const std::string& name) {
  auto candidate = destination / name;
  for (std::int64_t n = 2;; ++n) {
    // symlink_status does not follow links, so a dangling link is taken too.
    // Only a definite "nothing there" frees a name; any other answer leaves
    // the decision to the move, which never replaces anything.
    std::error_code error;
    const auto status = fs::symlink_status(candidate, error);
    if (status.type() == fs::file_type::not_found ||
        (error && error != std::errc::no_such_file_or_directory))
      return candidate;
    candidate = destination / (name + " " + std::to_string(n));
  }
}

namespace {

// For file systems without RENAME_NOREPLACE: mkdir claims the name without
// replacing anything, and rename then replaces that empty folder atomically.
// Returns 0 or the errno of the failure; EEXIST when the name was taken.
int moveOntoReservedName(const fs::path& folder, const fs::path& target) {
  if (::mkdir(target.c_str(), 0700) != 0) return errno;
  if (::rename(folder.c_str(), target.c_str()) == 0) return 0;
  const int error = errno;
  ::rmdir(target.c_str());
  // Something was put into the reserved folder meanwhile: the name is taken.
  return error == ENOTEMPTY ? EEXIST : error;
}

}  // namespace

fs::path IconExporter::moveToFreeName(const fs::path& folder, const fs::path& destination,
                                      const std::string& name) {
  fs::path previous;
  bool reserveFirst = false;
  for (;;) {
    const auto target = uniqueDestination(destination, name);
    int error = 0;
    if (!reserveFirst) {
      if (noReplaceRename()(folder.c_str(), target.c_str()) == 0) return target;
      error = errno;
      reserveFirst = error == EINVAL || error == ENOSYS;
    }
    if (reserveFirst && (error = moveOntoReservedName(folder, target)) == 0) return target;
    // Someone took the name between the look and the move: look again, unless
    // the look cannot see what the move runs into.
    if (error != EEXIST || target == previous)
      throw FileError(FileError::Code::writeUnknown, target.filename().string(), error);
    previous = target;
  }
}

void IconExporter::removeTemporaryFolder(const fs::path& folder) {
  std::error_code ignored;
  fs::remove_all(folder, ignored);
}

}  // namespace pictova
