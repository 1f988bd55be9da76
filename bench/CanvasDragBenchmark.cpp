// A drag of one layer on the canvas: 120 pointer moves over the effects-heavy
// icon in a 1480 x 920 canvas window on the offscreen platform, each timed
// from the event to its painted frame (aim: every frame under 8 ms on one
// core; run under `taskset -c 0`), with the main thread's processor time per
// frame beside it. Counts the previews rendered for the moved
// layer during the drag (aim: none). "Masked" is the icon as it is, whose
// masked photo makes the canvas draw one composite; "Unmasked" drops the mask
// so that every layer draws its own preview.
//
// "MultiLayer" drags all ten layers of a project with four design variants in
// a whole editor window, so that every pointer event also runs the editor's
// document-change pipeline (aim: main-thread time under 4 ms per event);
// "handling" is the part spent on the event itself, before the paint.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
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
#include "editor/EditorWindow.h"
#include "editor/RecoveryWorker.h"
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

// A pointer event for the canvas's layers, at a point of their widget.
void send(QWidget* layers, QEvent::Type type, QPointF at, Qt::MouseButton button,
          Qt::MouseButtons buttons) {
  QMouseEvent event(type, at, layers->mapToGlobal(at), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(layers, &event);
}

// The main thread's time per pointer event: to its painted frame, and the
// part spent on the event before the paint.
struct DragTimes {
  std::vector<double> frames, processor, handling;

  void report(benchmark::State& state) {
    pictova::report(state, "frame", std::move(frames));
    pictova::report(state, "frame_cpu", std::move(processor));
    pictova::report(state, "handling_cpu", std::move(handling));
  }
};

// A drag of 120 pointer moves from the layer's centre, out and back again,
// 1.5 points a step, so every drag starts alike. Returns its time in seconds.
double timedDrag(LayerInteractionOverlay* layers, const Uuid& layer, DragTimes& times) {
  const QPointF start = layers->frame(layer)->displayCenter() + layers->artboardFrame().topLeft();
  send(layers, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
  double total = 0;
  for (int event = 1; event <= 120; ++event) {
    const double offset = 1.5 * (event <= 60 ? event : 120 - event);
    const auto began = Clock::now();
    const double cpuBegan = threadSeconds();
    send(layers, QEvent::MouseMove, start + QPointF(offset, offset / 2), Qt::NoButton,
         Qt::LeftButton);
    times.handling.push_back((threadSeconds() - cpuBegan) * 1000);
    QApplication::processEvents();  // layout, then the paint of the window
    const double seconds = std::chrono::duration<double>(Clock::now() - began).count();
    times.frames.push_back(seconds * 1000);
    times.processor.push_back((threadSeconds() - cpuBegan) * 1000);
    total += seconds;
  }
  send(layers, QEvent::MouseButtonRelease, start, Qt::LeftButton, Qt::NoButton);
  QApplication::processEvents();
  return total;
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
};

void dragOneLayer(benchmark::State& state, bool masked) {
  static CanvasWindow* windows[2] = {};
  CanvasWindow*& window = windows[masked ? 1 : 0];
  if (!window) window = new CanvasWindow(masked);

  DragTimes times;
  int rendersDuringDrags = 0;
  for (auto _ : state) {
    const int rendersBefore = window->movedRenders;
    state.SetIterationTime(timedDrag(window->workspace->layers(), window->moved, times));
    rendersDuringDrags += window->movedRenders - rendersBefore;
  }
  times.report(state);
  state.counters["moved_layer_renders"] = rendersDuringDrags;
}

// Ten layers with shadows, all selected, in an editor window on a project
// with four design variants.
struct EditorCanvasWindow {
  QTemporaryDir folder;
  IconProject document;
  std::unique_ptr<EditorWindow> window;

  EditorCanvasWindow() {
    for (int i = 0; i < 10; ++i) {
      IconLayer layer;
      layer.name = "Layer " + std::to_string(i);
      layer.transform = {200.0 + 60 * i, 300.0 + 40 * i, 160, 160, 0};
      layer.shadowOpacity = 0.3;
      document.layers.push_back(layer);
    }
    for (const auto& [platform, appearance, size] :
         {std::tuple{PreviewPlatform::iOS, IconAppearance::dark, std::optional<std::int64_t>()},
          std::tuple{PreviewPlatform::iOS, IconAppearance::standard,
                     std::optional<std::int64_t>(120)},
          std::tuple{PreviewPlatform::android, IconAppearance::monochrome,
                     std::optional<std::int64_t>()},
          std::tuple{PreviewPlatform::macOS, IconAppearance::standard,
                     std::optional<std::int64_t>()}}) {
      IconProject variant = document;
      variant.layers[0].transform.x += 10;
      document.storeVariant(variant, platform, appearance, size);
    }
    EditorView::Environment environment;
    environment.recovery.store = std::make_shared<ProjectRecoveryStore>(
        ProjectRecoveryStore::Environment{folder.path().toStdString(), {}});
    environment.widths = std::make_shared<EditorColumnWidths>(
        std::make_shared<QSettings>(folder.filePath("settings.ini"), QSettings::IniFormat));
    window = std::make_unique<EditorWindow>(
        Binding<IconProject>::of(document), [] { return std::nullopt; }, environment);
    window->resize(1480, 920);
    window->show();
    std::set<Uuid> all;
    for (const IconLayer& layer : document.layers) all.insert(layer.id);
    window->editor().setSelection(all, document.layers[0].id);
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (Clock::now() < deadline && !previewsReady()) QApplication::processEvents();
    QApplication::processEvents();
  }

  ~EditorCanvasWindow() {
    window.reset();
    RecoveryWorker::shared().waitUntilIdle();
  }

  LayerInteractionOverlay* layers() const { return window->canvas().layers(); }

  bool previewsReady() const {
    for (const IconLayer& layer : document.layers) {
      const InteractiveLayerFrame* frame = layers()->frame(layer.id);
      if (!frame || frame->previewImage().isNull()) return false;
    }
    return true;
  }
};

void BM_DragTenLayersWithVariants(benchmark::State& state) {
  static EditorCanvasWindow* window = nullptr;
  if (!window) window = new EditorCanvasWindow;
  DragTimes times;
  for (auto _ : state)
    state.SetIterationTime(timedDrag(window->layers(), window->document.layers[0].id, times));
  times.report(state);
}

void BM_DragOneLayerUnmasked(benchmark::State& state) { dragOneLayer(state, false); }
void BM_DragOneLayerMasked(benchmark::State& state) { dragOneLayer(state, true); }
BENCHMARK(BM_DragOneLayerUnmasked)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DragOneLayerMasked)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DragTenLayersWithVariants)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace pictova
