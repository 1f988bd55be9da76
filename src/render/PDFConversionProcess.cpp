/*
 * Hands a PDF to a helper program as standard input and takes the SVG from its standard output.
 * Both are in-memory files, not pipes, so neither process can block on a full pipe and no
 * temporary file is needed. The input is written and rewound before the spawn, and the output is
 * read only once the helper has exited with status 0.
 */
#include "render/PDFConversionProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/FileDescriptor.h"
#include "render/BoundedChildProcess.h"

extern char** environ;

namespace pictova {

namespace fs = std::filesystem;

namespace {

constexpr const char* helperName = "pictova-pdf-artwork";

// Beside the running program, where the installed layout puts it relative to
// the program, else where this build made it.
std::optional<fs::path> helperPath() {
  // The search runs once, on the first call, and its result is kept even when nothing was found: a
  // helper installed later is not noticed until the program restarts.
  static const std::optional<fs::path> found = []() -> std::optional<fs::path> {
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    std::vector<fs::path> candidates;
    if (!error) {
      candidates.push_back(program.parent_path() / helperName);
      candidates.push_back(program.parent_path() / PICTOVA_PDF_HELPER_FROM_BINDIR);
    }
    candidates.emplace_back(PICTOVA_PDF_HELPER_BUILD_PATH);
    for (const auto& candidate : candidates)
      if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    return std::nullopt;
  }();
  return found;
}

bool writeAll(int fd, std::span<const std::uint8_t> bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written <= 0) return false;
    bytes = bytes.subspan(std::size_t(written));
  }
  // The helper's standard input shares this file offset, so without the rewind it would start at
  // the end and read nothing.
  return ::lseek(fd, 0, SEEK_SET) == 0;
}

std::optional<Bytes> readOutput(int fd) {
  struct stat info {};
  // Checked before anything is allocated; a helper that wrote nothing counts as failed too.
  if (::fstat(fd, &info) != 0 || info.st_size <= 0 ||
      std::size_t(info.st_size) > PDFConversionProcess::maximumOutputBytes)
    return std::nullopt;
  std::vector<std::uint8_t> bytes(std::size_t(info.st_size));
  std::size_t read = 0;
  while (read < bytes.size()) {
    // Reads at explicit offsets, since the helper's writes moved the shared offset to the end.
    const ssize_t got = ::pread(fd, bytes.data() + read, bytes.size() - read, off_t(read));
    if (got <= 0) return std::nullopt;
    read += std::size_t(got);
  }
  return Bytes(std::move(bytes));
}

pid_t spawnHelper(const fs::path& helper, int input, int output) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The copies made by dup2 stay open across exec, while the close-on-exec originals do not.
  posix_spawn_file_actions_adddup2(&actions, input, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  // Poppler reports every oddity of a damaged file on standard error.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  // Signal masks and handlers of a GUI or test program are no business of the helper.
  sigset_t none;
  sigset_t all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setsigdefault(&attributes, &all);
  // The mask and the default handlers set above take effect only with these flags.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::string program = helper.string();
  char* arguments[] = {program.data(), nullptr};
  pid_t child = -1;
  const int failed =
      ::posix_spawn(&child, program.c_str(), &actions, &attributes, arguments, environ);
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  return failed == 0 ? child : -1;
}

}  // namespace

std::optional<Bytes> PDFConversionProcess::convert(std::span<const std::uint8_t> pdf) {
  const auto helper = helperPath();
  if (!helper || pdf.empty()) return std::nullopt;
  const FileDescriptor input(::memfd_create("pictova-pdf", MFD_CLOEXEC));
  const FileDescriptor output(::memfd_create("pictova-pdf-svg", MFD_CLOEXEC));
  if (input.get() < 0 || output.get() < 0 || !writeAll(input.get(), pdf)) return std::nullopt;
  const pid_t child = spawnHelper(*helper, input.get(), output.get());
  if (child < 0) return std::nullopt;
  const auto status = waitForChild(child, std::chrono::steady_clock::now() + deadline);
  // A helper killed by a signal fails WIFEXITED, so SVG it left half written is not used.
  if (!status || !WIFEXITED(*status) || WEXITSTATUS(*status) != 0) return std::nullopt;
  return readOutput(output.get());
}

}  // namespace pictova
