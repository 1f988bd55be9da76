// The preview strip after one edit of the effects-heavy project: the edit's
// wait ends, every tile of the shown platform is rendered by the shared preview
// queue, and the strip shows the new images. Measured: the time from
// the end of the wait until the strip has repainted with the new images
// (aim: under 100 ms on two cores, e.g. `taskset -c 0,1`), and the longest
// single stretch the UI thread spent on the strip meanwhile (aim: under 4 ms).
// Beside it, the tiles' drawings alone after edits of the bottom, middle or
// top layer of a project of 1,000 layers.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QImage>
#include <algorithm>
#include <future>
#include <map>
#include <string>

#include "ScaleProject.h"
#include "UIThreadTime.h"
#include "editor/PreviewStrip.h"
#include "fixtures/EffectsHeavyProject.h"
#include "render/IconPreviewRenderQueue.h"

namespace pictova::bench {
namespace {

// The strip's edit delay, fired by the benchmark instead of waiting.
class HeldTimer : public OneShotTimer {
 public:
  explicit HeldTimer(std::function<void()>* held) : held_(held) {}
  void start(std::chrono::milliseconds, std::function<void()> timeout) override {
    *held_ = std::move(timeout);
  }
  void stop() override { *held_ = nullptr; }
  bool isActive() const override { return bool(*held_); }

 private:
  std::function<void()>* held_;
};

void editAndRender(benchmark::State& state, const EditorPreviewTarget& shown) {
  IconProject project = testing::effectsHeavyProject();
  EditorPreviewTarget target = shown;
  IconAppearance appearance = IconAppearance::standard;
  std::optional<std::int64_t> pixelSize;
  std::function<void()> delay;
  PreviewStrip strip(
      PreviewStripModel::Bindings{Binding<IconProject>::of(project),
                                  Binding<EditorPreviewTarget>::of(target),
                                  Binding<IconAppearance>::of(appearance),
                                  Binding<std::optional<std::int64_t>>::of(pixelSize)},
      [&delay] { return std::make_unique<HeldTimer>(&delay); });
  strip.resize(1040, strip.sizeHint().height());
  QImage canvas(strip.size(), QImage::Format_ARGB32_Premultiplied);

  // The longest piece of UI-thread work, by the wall clock and by the UI
  // thread's own CPU time (which leaves out time other programs took the core).
  double longestWall = 0;
  std::map<std::string, double> longestCPU;
  auto onUIThread = [&](const char* name, auto&& work) {
    const auto start = Clock::now();
    const double cpuStart = threadCPUMilliseconds();
    work();
    longestWall = std::max(longestWall, millisecondsSince(start));
    longestCPU[name] = std::max(longestCPU[name], threadCPUMilliseconds() - cpuStart);
  };
  auto waitForImages = [&] {
    // Sleeps until the renderer's answer is posted (no polling that would take
    // a core from the render); only the handling of the events counts.
    while (strip.model().isRendering()) {
      QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents |
                                                          QEventLoop::EventLoopExec);
      onUIThread("events", [] { QCoreApplication::processEvents(); });
    }
    onUIThread("paint", [&] { strip.render(&canvas); });  // the repaint with the new images
  };
  strip.show();
  waitForImages();

  double angle = 0;
  longestWall = 0;
  longestCPU.clear();
  for (auto _ : state) {
    onUIThread("edit", [&] {
      project.layers[0].transform.rotation = angle += 1;
      strip.refresh();
    });
    if (!delay) state.SkipWithError("the edit scheduled no render");
    const auto start = Clock::now();
    onUIThread("request", [&] { std::exchange(delay, nullptr)(); });
    waitForImages();
    state.SetIterationTime(millisecondsSince(start) / 1000);
  }
  state.counters["UI block wall ms"] = longestWall;
  for (const auto& [name, spent] : longestCPU) state.counters[name + " CPU ms"] = spent;
  state.counters["tiles"] = double(strip.model().renderedPreviews().size());
}

void BM_StripAfterEdit_BaseDesign(benchmark::State& state) {
  editAndRender(state, EditorPreviewTarget::baseDesign());
}
void BM_StripAfterEdit_macOS(benchmark::State& state) {
  editAndRender(state, EditorPreviewTarget::of(PreviewPlatform::macOS));
}
void BM_StripAfterEdit_Android(benchmark::State& state) {
  editAndRender(state, EditorPreviewTarget::of(PreviewPlatform::android));
}

// The floor under the strip's figure: the drawings of the base design's
// tiles on a queue drawing with one or two threads, without the strip.
void BM_TileRenders_BaseDesign(benchmark::State& state) {
  const PreviewRenderPlan plan = PreviewRenderPlan::make(
      testing::effectsHeavyProject(), EditorPreviewTarget::baseDesign(), IconAppearance::standard);
  IconPreviewRenderQueue queue(int(state.range(0)));
  auto renderAll = [&] {
    std::promise<void> done;
    queue.previewImages(plan, {}, [&](auto images) {
      benchmark::DoNotOptimize(images);
      done.set_value();
    });
    done.get_future().wait();
  };
  renderAll();  // decodes the artwork and draws the grid once, as the strip's first render does
  for (auto _ : state) renderAll();
}

// The drawings of the base design's tiles after edits of one layer of a
// project of 1,000 layers (ScaleProject): the bottom, the middle or the top
// one, moved again and again as typing does. Each edit's tiles are drawn from
// the pictures of the layers beneath the edited one that the edit before
// kept; the first edit has none (first_edit_ms).
void BM_TileRendersAfterEdit_1000Layers(benchmark::State& state) {
  IconProject project = scaleProject(1000);
  const std::size_t edited = std::size_t(state.range(0)) * (project.layers.size() - 1) / 2;
  IconPreviewRenderQueue queue(2);
  auto renderAll = [&] {
    const PreviewRenderPlan plan = PreviewRenderPlan::make(
        project, EditorPreviewTarget::baseDesign(), IconAppearance::standard);
    std::promise<void> done;
    queue.previewImages(plan, {}, [&](auto images) {
      benchmark::DoNotOptimize(images);
      done.set_value();
    });
    done.get_future().wait();
  };
  renderAll();
  const auto start = Clock::now();
  project.layers[edited].transform.x += 1;
  renderAll();
  state.counters["first_edit_ms"] = millisecondsSince(start);
  for (auto _ : state) {
    project.layers[edited].transform.x += 1;
    renderAll();
  }
}

BENCHMARK(BM_TileRenders_BaseDesign)
    ->ArgName("workers")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TileRendersAfterEdit_1000Layers)
    ->ArgName("bottom_middle_top")
    ->DenseRange(0, 2)
    ->Iterations(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripAfterEdit_BaseDesign)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripAfterEdit_macOS)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StripAfterEdit_Android)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pictova::bench
