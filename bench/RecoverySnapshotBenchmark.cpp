// One crash-recovery snapshot of the generated 1,000-layer project (100
// photo layers, SVG artwork, four design variants that each repeat the
// layers), saved as the editor's recovery worker saves it while the user
// types: wall and processor time per save (the file is synced to the disk),
// the file's size in MB and the memory saving adds at its peak above what
// the process held before the first save. The editor saves
// one at least every 2 s during edits, on a thread that competes with
// rendering, so its time is taken from the drawing.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "PeakMemory.h"
#include "ScaleProject.h"
#include "model/ProjectRecoveryStore.h"

namespace pictova::bench {
namespace {

namespace fs = std::filesystem;

void BM_SaveRecoverySnapshot(benchmark::State& state) {
  std::string pattern = (fs::temp_directory_path() / "pictova-recovery-bench-XXXXXX").string();
  const fs::path data = ::mkdtemp(pattern.data());
  const ProjectRecoveryStore store({data, {}, ReferenceDate::now});
  const auto snapshot =
      store.snapshot(Uuid::generate(), scaleProject(static_cast<int>(state.range(0))));

  // Measured from before the first save, so memory the allocator keeps from
  // one save for the next counts too.
  const long before = residentKilobytes();
  resetPeak();
  for (auto _ : state) store.saveRecoverySnapshot(snapshot);
  const long peakAddedKilobytes = peakKilobytes() - before;
  const auto file = *store.recoveryFolder() / (snapshot.id.text() + ".json");
  state.counters["file_MB"] = double(fs::file_size(file)) / (1 << 20);
  state.counters["peak_added_MB"] = double(peakAddedKilobytes) / 1024;
  fs::remove_all(data);
}
BENCHMARK(BM_SaveRecoverySnapshot)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pictova::bench

BENCHMARK_MAIN();
