// The export benchmark: a full seven-target export with 1, 2 and all
// threads, each in a fresh child process: after a warm-up export, the median
// over the timed runs of wall time, CPU time, peak memory and minor page
// faults, the time the export spends in each stage, files and bytes.
//
//   pictova_export_bench [--threads N] [--runs K] [--in-process] [--effects-heavy]
//                        [PROJECT OUTPUT-FOLDER]
//
// Without a project the fixture project (or, with --effects-heavy, the
// render benchmark's icon: glass, inner shadow, a masked 2000 px photo) is
// exported into a temporary folder. --threads measures that one thread count only; --runs sets the
// number of timed runs (3); --in-process measures in this process, for
// profilers that do not follow a child (heaptrack). Stage times are those of the walk through the
// plan: renders of later stages run ahead on other threads.
//
// Aims, for the fixture and the effects-heavy project alike (about 170 files
// each): the full export under 1.6 s wall on one core and under 0.3 s on 8
// cores, peak memory under 150 MB on 8.
#include <oneapi/tbb/global_control.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PeakMemory.h"
#include "export/ExportProgressReporter.h"
#include "export/ExportResult.h"
#include "export/IconExporter.h"
#include "fixtures/EffectsHeavyProject.h"
#include "fixtures/FullExportProject.h"
#include "model/Error.h"
#include "model/PictovaDocument.h"

namespace pictova::bench {
namespace {

namespace fs = std::filesystem;

using Clock = std::chrono::steady_clock;
constexpr std::size_t stageCount = std::size_t(ExportStage::finishing) + 1;

double seconds(Clock::duration duration) { return std::chrono::duration<double>(duration).count(); }

rusage usageNow() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage;
}

double cpuSeconds(const rusage& usage) {
  auto value = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return value(usage.ru_utime) + value(usage.ru_stime);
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
  long peakKilobytes = 0;
  long minorFaults = 0;
  std::array<double, stageCount> stageSeconds{};
  std::int64_t files = 0;
  std::uintmax_t bytes = 0;
};

// One export into its own folder below `output`, which is removed afterwards
// unless `keep`.
Measurement exportOnce(const IconProject& project, const fs::path& output, const std::string& name,
                       bool keep) {
  const fs::path destination = output / name;
  fs::create_directories(destination);
  const auto targets = project.targetOutputs.empty() ? allExportTargets() : project.targetOutputs;
  Measurement m;
  // Each stage lasts until the next begins or the export ends.
  std::optional<ExportStage> stage;
  Clock::time_point stageStart;
  auto endStage = [&](Clock::time_point now) {
    if (stage) m.stageSeconds[std::size_t(*stage)] += seconds(now - stageStart);
  };
  ExportProgressReporter reporter(IconExporter::expectedProgressUnits(project, targets),
                                  [&](const ExportProgress& progress) {
                                    if (stage == progress.stage) return;
                                    const auto now = Clock::now();
                                    endStage(now);
                                    stage = progress.stage;
                                    stageStart = now;
                                  });
  ExportProgressReporter::Binding binding(reporter);

  resetPeak();
  const rusage before = usageNow();
  const auto wallStart = Clock::now();
  const ExportResult result = IconExporter::exportProject(project, targets, destination);
  const auto wallEnd = Clock::now();
  const rusage after = usageNow();
  endStage(wallEnd);
  m.wallSeconds = seconds(wallEnd - wallStart);
  m.cpuSeconds = cpuSeconds(after) - cpuSeconds(before);
  m.minorFaults = after.ru_minflt - before.ru_minflt;
  m.peakKilobytes = peakKilobytes();
  m.files = result.files;
  m.bytes = folderBytes(result.location);
  if (!keep) fs::remove_all(destination);
  return m;
}

template <class T>
T medianOf(std::vector<Measurement>& runs, T Measurement::*field) {
  std::sort(runs.begin(), runs.end(),
            [&](const auto& a, const auto& b) { return a.*field < b.*field; });
  return runs[runs.size() / 2].*field;
}

// The child's work: a warm-up export (fonts, caches), then timed runs; each
// figure is the median of the runs. Returns the process exit status.
int measureInChild(const IconProject& project, const fs::path& output, int threads, int runCount,
                   int writeFd) {
  tbb::global_control limit(tbb::global_control::max_allowed_parallelism, std::size_t(threads));
  const std::string prefix = "threads-" + std::to_string(threads);
  exportOnce(project, output, prefix + "-warm-up", false);
  std::vector<Measurement> runs;
  for (int run = 0; run < runCount; ++run)
    runs.push_back(exportOnce(project, output, prefix + "-run-" + std::to_string(run + 1),
                              run + 1 == runCount));
  Measurement median = runs.front();
  median.wallSeconds = medianOf(runs, &Measurement::wallSeconds);
  median.cpuSeconds = medianOf(runs, &Measurement::cpuSeconds);
  median.peakKilobytes = medianOf(runs, &Measurement::peakKilobytes);
  median.minorFaults = medianOf(runs, &Measurement::minorFaults);
  for (std::size_t s = 0; s < stageCount; ++s) {
    std::vector<double> values;
    for (const auto& run : runs) values.push_back(run.stageSeconds[s]);
    std::sort(values.begin(), values.end());
    median.stageSeconds[s] = values[values.size() / 2];
  }
  return write(writeFd, &median, sizeof median) == ssize_t(sizeof median) ? 0 : 1;
}

// Runs one thread count in a fresh process, so each has its own memory and
// thread pool.
std::optional<Measurement> measure(const IconProject& project, const fs::path& output, int threads,
                                   int runCount, bool inProcess) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return std::nullopt;
  const pid_t child = inProcess ? 0 : fork();
  if (child < 0) return std::nullopt;
  if (child == 0) {
    if (!inProcess) close(pipeFds[0]);
    int status = 1;
    try {
      status = measureInChild(project, output, threads, runCount, pipeFds[1]);
    } catch (const Error& error) {
      std::fprintf(stderr, "Export failed: %s\n", error.description().c_str());
    } catch (const std::exception& error) {
      std::fprintf(stderr, "Export failed: %s\n", error.what());
    }
    if (!inProcess) _exit(status);
    Measurement result;
    const bool received = read(pipeFds[0], &result, sizeof result) == ssize_t(sizeof result);
    close(pipeFds[0]);
    close(pipeFds[1]);
    if (status != 0 || !received) return std::nullopt;
    return result;
  }
  close(pipeFds[1]);
  Measurement result;
  const bool received = read(pipeFds[0], &result, sizeof result) == ssize_t(sizeof result);
  close(pipeFds[0]);
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0 ||
      !received)
    return std::nullopt;
  return result;
}

void printStages(const Measurement& m) {
  std::printf("         stages:");
  for (std::size_t s = 0; s < stageCount; ++s)
    if (m.stageSeconds[s] > 0)
      std::printf(" %s %.3f", std::string(rawValue(ExportStage(s))).c_str(), m.stageSeconds[s]);
  std::printf("\n");
}

int usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s [--threads N] [--runs K] [--in-process] [--effects-heavy] "
               "[PROJECT OUTPUT-FOLDER]\n",
               program);
  return 2;
}

int run(int argc, char** argv) {
  std::optional<int> onlyThreads;
  int runCount = 3;
  bool inProcess = false;
  bool effectsHeavy = false;
  std::vector<std::string> paths;
  for (int i = 1; i < argc; ++i) {
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(argv[i], "--threads") == 0 && hasValue) {
      onlyThreads = std::atoi(argv[++i]);
      if (*onlyThreads < 1) return usage(argv[0]);
    } else if (std::strcmp(argv[i], "--runs") == 0 && hasValue) {
      runCount = std::atoi(argv[++i]);
      if (runCount < 1) return usage(argv[0]);
    } else if (std::strcmp(argv[i], "--in-process") == 0) {
      inProcess = true;
    } else if (std::strcmp(argv[i], "--effects-heavy") == 0) {
      effectsHeavy = true;
    } else {
      paths.push_back(argv[i]);
    }
  }
  if ((paths.size() != 0 && paths.size() != 2) || (effectsHeavy && !paths.empty()))
    return usage(argv[0]);
  IconProject project;
  fs::path output;
  std::optional<fs::path> temporary;
  if (!paths.empty()) {
    project = PictovaDocument::readProject(paths[0]);
    output = paths[1];
    fs::create_directories(output);
  } else {
    project = effectsHeavy ? testing::effectsHeavyProject() : testing::fullExportProject();
    char folder[] = "/tmp/pictova-export-bench-XXXXXX";
    if (!mkdtemp(folder)) return 1;
    temporary = output = folder;
  }

  std::vector<int> threadCounts{1, 2};
  const int all = int(std::max(1u, std::thread::hardware_concurrency()));
  if (all > 2) threadCounts.push_back(all);
  if (onlyThreads) threadCounts = {*onlyThreads};
  // One process has one thread pool: in-process, only one thread count.
  if (inProcess) threadCounts.resize(1);

  double load[3] = {0, 0, 0};
  if (getloadavg(load, 3) == 3)
    std::printf("load average before: %.2f %.2f %.2f; medians of %d runs\n", load[0], load[1],
                load[2], runCount);
  std::printf("%-8s %10s %10s %10s %12s %7s %12s\n", "threads", "wall s", "cpu s", "peak MB",
              "minor faults", "files", "bytes");
  int status = 0;
  for (int threads : threadCounts) {
    const auto m = measure(project, output, threads, runCount, inProcess);
    if (!m) {
      std::printf("%-8d export failed\n", threads);
      status = 1;
      continue;
    }
    std::printf("%-8d %10.3f %10.3f %10.1f %12ld %7lld %12ju\n", threads, m->wallSeconds,
                m->cpuSeconds, double(m->peakKilobytes) / 1024.0, m->minorFaults,
                static_cast<long long>(m->files), m->bytes);
    printStages(*m);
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
