// The export benchmark: a full seven-target export with 1, 2 and all
// threads, each in a fresh child process, printing wall time, CPU time, peak
// memory, files and bytes.
//
//   pictova_export_bench                       the fixture project, into a temporary folder
//   pictova_export_bench PROJECT OUTPUT-FOLDER any project package or JSON file
//
// Aims: the fixture's full export (about 170 files) under 0.5 s wall on 8
// cores and under 2 s on 2 cores, peak memory under 300 MB.
#include <oneapi/tbb/global_control.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "export/ExportResult.h"
#include "export/FullExportProject.h"
#include "export/IconExporter.h"
#include "model/Error.h"
#include "model/PictovaDocument.h"

namespace pictova::bench {
namespace {

namespace fs = std::filesystem;

constexpr int timedRuns = 3;

double cpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::uintmax_t folderBytes(const fs::path& folder) {
  std::uintmax_t bytes = 0;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file()) bytes += entry.file_size();
  return bytes;
}

struct Measurement {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  std::int64_t files = 0;
  std::uintmax_t bytes = 0;
};

// One export into its own folder below `output`, which is removed afterwards
// unless `keep`.
Measurement exportOnce(const IconProject& project, const fs::path& output, const std::string& name,
                       bool keep) {
  const fs::path destination = output / name;
  fs::create_directories(destination);
  const auto wallStart = std::chrono::steady_clock::now();
  const double cpuStart = cpuSeconds();
  const ExportResult result = IconExporter::exportProject(
      project, project.targetOutputs.empty() ? allExportTargets() : project.targetOutputs,
      destination);
  Measurement m;
  m.wallSeconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  m.cpuSeconds = cpuSeconds() - cpuStart;
  m.files = result.files;
  m.bytes = folderBytes(result.location);
  if (!keep) fs::remove_all(destination);
  return m;
}

// The child's work: a warm-up export (fonts, caches), then timed runs; the
// median wall time is reported. Returns the process exit status.
int measureInChild(const IconProject& project, const fs::path& output, int threads, int writeFd) {
  tbb::global_control limit(tbb::global_control::max_allowed_parallelism, std::size_t(threads));
  const std::string prefix = "threads-" + std::to_string(threads);
  exportOnce(project, output, prefix + "-warm-up", false);
  std::vector<Measurement> runs;
  for (int run = 0; run < timedRuns; ++run)
    runs.push_back(exportOnce(project, output, prefix + "-run-" + std::to_string(run + 1),
                              run + 1 == timedRuns));
  std::sort(runs.begin(), runs.end(),
            [](const auto& a, const auto& b) { return a.wallSeconds < b.wallSeconds; });
  const Measurement& median = runs[runs.size() / 2];
  return write(writeFd, &median, sizeof median) == ssize_t(sizeof median) ? 0 : 1;
}

struct ChildResult {
  Measurement measurement;
  long peakKilobytes = 0;
};

// Runs one thread count in a fresh process, so each has its own peak memory
// and thread pool.
std::optional<ChildResult> measure(const IconProject& project, const fs::path& output,
                                   int threads) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  const pid_t child = fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    close(pipeFds[0]);
    int status = 1;
    try {
      status = measureInChild(project, output, threads, pipeFds[1]);
    } catch (const Error& error) {
      std::fprintf(stderr, "Export failed: %s\n", error.description().c_str());
    } catch (const std::exception& error) {
      std::fprintf(stderr, "Export failed: %s\n", error.what());
    }
    _exit(status);
  }
  close(pipeFds[1]);
  ChildResult result;
  const bool received = read(pipeFds[0], &result.measurement, sizeof result.measurement) ==
                        ssize_t(sizeof result.measurement);
  close(pipeFds[0]);
  int status = 0;
  rusage usage{};
  if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      !received)
    return std::nullopt;
  result.peakKilobytes = usage.ru_maxrss;
  return result;
}

int run(int argc, char** argv) {
  if (argc != 1 && argc != 3) {
    std::fprintf(stderr, "usage: %s [PROJECT OUTPUT-FOLDER]\n", argv[0]);
    return 2;
  }
  IconProject project;
  fs::path output;
  std::optional<fs::path> temporary;
  if (argc == 3) {
    project = PictovaDocument::readProject(argv[1]);
    output = argv[2];
    fs::create_directories(output);
  } else {
    project = testing::fullExportProject();
    char folder[] = "/tmp/pictova-export-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    temporary = output = folder;
  }

  std::vector<int> threadCounts{1, 2};
  const int all = int(std::max(1u, std::thread::hardware_concurrency()));
  if (all > 2) threadCounts.push_back(all);

  std::printf("%-8s %10s %10s %12s %7s %12s\n", "threads", "wall s", "cpu s", "peak MB", "files",
              "bytes");
  int status = 0;
  for (int threads : threadCounts) {
    const auto result = measure(project, output, threads);
    if (!result) {
      std::printf("%-8d export failed\n", threads);
      status = 1;
      continue;
    }
    const Measurement& m = result->measurement;
    std::printf("%-8d %10.3f %10.3f %12.1f %7lld %12ju\n", threads, m.wallSeconds, m.cpuSeconds,
                double(result->peakKilobytes) / 1024.0, static_cast<long long>(m.files), m.bytes);
    std::fflush(stdout);
  }
  if (temporary)
    fs::remove_all(*temporary);
  else
    std::printf("Exports kept in %s\n", output.c_str());
  return status;
}

}  // namespace
}  // namespace pictova::bench

int main(int argc, char** argv) {
  try {
    return pictova::bench::run(argc, argv);
  } catch (const pictova::Error& error) {
    std::fprintf(stderr, "%s\n", error.description().c_str());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s\n", error.what());
  }
  return 1;
}
