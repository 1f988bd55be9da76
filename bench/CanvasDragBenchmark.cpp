// A drag of one layer on the canvas: 120 pointer moves over the effects-heavy
// icon in a 1480 x 920 canvas window on the offscreen platform, each timed
// from the event to its painted frame (aim: every frame under 8 ms on one
// core; run under `taskset -c 0`), with the main thread's processor time per
// frame beside it. Counts the previews rendered for the moved
// layer during the drag (aim: none). "Masked" is the icon as it is, whose
// masked photo makes the canvas draw one composite; "Unmasked" drops the mask
// so that every layer draws its own preview.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "canvas/CanvasWorkspace.h"
#include "canvas/InteractiveLayerFrame.h"
#include "canvas/LayerInteractionOverlay.h"
#include "fixtures/EffectsHeavyProject.h"

namespace pictova {
namespace {

using Clock = std::chrono::steady_clock;

// The main thread's own processor time, which other programs on a busy
// machine do not inflate.
double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Mean, 99th percentile and largest of a list of milliseconds.
void report(benchmark::State& state, const std::string& name, std::vector<double> values) {
  std::sort(values.begin(), values.end());
  double sum = 0;
  for (double value : values) sum += value;
  state.counters[name + "_mean_ms"] = sum / static_cast<double>(values.size());
  state.counters[name + "_p99_ms"] = values[values.size() * 99 / 100];
  state.counters[name + "_max_ms"] = values.back();
}

struct CanvasWindow {
  IconProject project;
  std::set<Uuid> selection;
  std::optional<Uuid> primary;
  PreviewPlatform platform = PreviewPlatform::iOS;
  double zoom = 1;
  Uuid moved;
  std::atomic<int> movedRenders = 0;
  std::unique_ptr<CanvasWorkspace> workspace;

  explicit CanvasWindow(bool masked) : project(testing::effectsHeavyProject()) {
    if (!masked)
      for (IconLayer& layer : project.layers) layer.maskLayerID.reset();
    project.showGrid = true;
    moved = project.layers.front().id;  // the shape with shadow, glow and stroke
    CanvasWorkspace::Renderers renderers;
    renderers.layers = [this, queue = renderers.layers](IconLayer layer, std::int64_t size,
                                                        CancellationToken token, auto done) {
      if (layer.id == moved) ++movedRenders;
      queue(std::move(layer), size, std::move(token), std::move(done));
    };
    workspace = std::make_unique<CanvasWorkspace>(
        CanvasSelectionBindings{Binding<IconProject>::of(project),
                                Binding<std::set<Uuid>>::of(selection),
                                Binding<std::optional<Uuid>>::of(primary)},
        Binding<PreviewPlatform>::of(platform), Binding<double>::of(zoom), nullptr,
        std::move(renderers));
    workspace->resize(1480, 920);
    workspace->show();
    // Wait for the first previews (and the background) before any timing.
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline && !previewsReady()) QApplication::processEvents();
    QApplication::processEvents();
  }

  bool previewsReady() const {
    if (!workspace->layers()->frame(moved)) return false;
    for (const IconLayer& layer : project.layers) {
      const InteractiveLayerFrame* frame = workspace->layers()->frame(layer.id);
      if (frame && frame->inputs().showsArtwork && frame->previewImage().isNull()) return false;
    }
    return true;
  }

  QPointF centreOfMoved() const { return workspace->layers()->frame(moved)->displayCenter(); }

  void send(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QWidget* target = workspace->layers();
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
};

void dragOneLayer(benchmark::State& state, bool masked) {
  static CanvasWindow* windows[2] = {};
  CanvasWindow*& window = windows[masked ? 1 : 0];
  if (!window) window = new CanvasWindow(masked);

  std::vector<double> frames, processor;
  int rendersDuringDrags = 0;
  for (auto _ : state) {
    const QPointF start = window->centreOfMoved();
    window->send(QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    const int rendersBefore = window->movedRenders;
    double total = 0;
    for (int event = 1; event <= 120; ++event) {
      // Out and back again, 1.5 points a step, so every iteration starts alike.
      const double offset = 1.5 * (event <= 60 ? event : 120 - event);
      const auto began = Clock::now();
      const double cpuBegan = threadSeconds();
      window->send(QEvent::MouseMove, start + QPointF(offset, offset / 2), Qt::NoButton,
                   Qt::LeftButton);
      QApplication::processEvents();  // layout, then the paint of the window
      const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
      frames.push_back(seconds * 1000);
      processor.push_back((threadSeconds() - cpuBegan) * 1000);
      total += seconds;
    }
    rendersDuringDrags += window->movedRenders - rendersBefore;
    window->send(QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    state.SetIterationTime(total);
  }
  report(state, "frame", std::move(frames));
  report(state, "frame_cpu", std::move(processor));
  state.counters["moved_layer_renders"] = rendersDuringDrags;
}

void BM_DragOneLayerUnmasked(benchmark::State& state) { dragOneLayer(state, false); }
void BM_DragOneLayerMasked(benchmark::State& state) { dragOneLayer(state, true); }
BENCHMARK(BM_DragOneLayerUnmasked)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DragOneLayerMasked)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace pictova
