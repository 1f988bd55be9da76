// The whole editor window on generated projects of 100 and 1,000 layers
// (masks, effects, four design variants), on the offscreen platform with
// the shared preview queue and real timers, so every figure includes the
// views' own delays. Aims at 1,000 layers (at 100 where given):
//   Edit: a typed X of one layer in the middle of the icon, a unit further
//     at each edit, until the canvas shows it under 100 ms
//     (50 ms), until the preview strip shows it under 300 ms, UI-thread
//     processor time per edit under 8 ms; "canvas" counts the canvas's
//     draft when it draws one first, "canvas_sharp" the sharp composite,
//     which each edit waits for, so that it is made on an idle editor; on
//     a laptop's window and, at 100 and 1,000 layers, a large screen's, and with
//     the edits begun three seconds after selecting the layer ("paused");
//     at 10 layers too, the one icon the projects are copied from, for
//     what an edit takes however few the layers;
//   MemoryPerEdit: resident memory growth per edit, once the render caches
//     are warm, under 0.1 MB; and what stays once the window closes;
//   UnmaskedDrag: each pointer event of a layer drag to its painted frame
//     under 8 ms (the first frame of a drag pressed at once takes in the
//     selection, and right after opening waits for the pictures of the
//     layers it leaves alone); and, as the window opens, the longest the UI
//     thread is held at once while the layers' previews arrive;
//   TypedKeyByKey: a new X typed into the inspector's field key by key, as
//     a hand types it, on a large screen's window: every prefix of the
//     value is written and moves the layer; how long after the Return the
//     canvas's last picture (the typed value's, sharp) comes, and how long
//     after the last digit its first picture;
//   PlainLayers/5000: open, select all and drag in under 600 MB (run it
//     alone, `--benchmark_filter=PlainLayers`, so the peak is its own).
//   CompositeFromScratch / CompositeIncremental: the canvas composite's
//     drawing alone after such an edit, on one thread from scratch, and as
//     the canvas draws it (kept picture beneath, layer groups on every core);
//   CompositeAlternateEdits: the same as edits alternate between two layers;
//   ExportSheetOpen: the export sheet of every target, from its opening to
//     its first painted frame (the UI thread's wait), and to the file count
//     on its Export button.
// Every figure should grow at most linearly from 100 to 1,000 layers.
#include <benchmark/benchmark.h>

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PeakMemory.h"
#include "ScaleProject.h"
#include "UIThreadTime.h"
#include "canvas/CanvasWorkspace.h"
#include "canvas/InteractiveLayerFrame.h"
#include "canvas/LayerInteractionOverlay.h"
#include "canvas/MaskedArtworkCompositeView.h"
#include "editor/EditorWindow.h"
#include "editor/LayerBinding.h"
#include "editor/RecoveryWorker.h"
#include "export-ui/ExportSheet.h"
#include "inspector/InspectorLayerPage.h"
#include "inspector/InspectorSection.h"
#include "inspector/InspectorView.h"
#include "inspector/NumberField.h"
#include "model/ProjectRecoveryStore.h"
#include "render/FreedMemory.h"
#include "render/IconRenderer.h"
#include "render/IncrementalLayersImage.h"

namespace pictova::bench {
namespace {

double megabytes(long kilobytes) { return double(kilobytes) / 1024; }

// Mean, median and largest of a list of milliseconds.
void report(benchmark::State& state, const std::string& name, std::vector<double> values) {
  if (values.empty()) return;
  double sum = 0;
  for (double value : values) sum += value;
  state.counters[name + "_mean_ms"] = sum / double(values.size());
  std::sort(values.begin(), values.end());
  state.counters[name + "_median_ms"] = values[values.size() / 2];
  state.counters[name + "_max_ms"] = values.back();
}

// Handles the events waiting, then those that come until `milliseconds`
// have passed, asleep in between as the application's loop is: spinning,
// the loop took a core from the renders it waited for.
void handleEventsFor(int milliseconds) {
  QCoreApplication::processEvents();
  if (milliseconds <= 0) return;
  QEventLoop loop;
  QTimer::singleShot(milliseconds, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// Sleeps until an event arrives, then handles what came.
void handleNextEvents() {
  QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents |
                                                      QEventLoop::EventLoopExec);
  QCoreApplication::processEvents();
}

// A document window on a project of its own, with its recovery snapshots in
// a temporary folder.
class ScaleWindow {
 public:
  // A laptop's window by default: the artboard is a little over 1,000 pixels
  // across at twice its side.
  explicit ScaleWindow(IconProject project, QSize size = {1600, 1000})
      : document_(std::move(project)) {
    EditorView::Environment environment;
    environment.recovery.store = std::make_shared<ProjectRecoveryStore>(
        ProjectRecoveryStore::Environment{folder_.path().toStdString(), {}});
    environment.widths = std::make_shared<EditorColumnWidths>(
        std::make_shared<QSettings>(folder_.filePath("settings.ini"), QSettings::IniFormat));
    window_ = std::make_unique<EditorWindow>(Binding<IconProject>::of(document_),
                                             [] { return std::nullopt; }, environment);
    window_->resize(size);
    window_->show();
  }

  ~ScaleWindow() {
    window_.reset();
    RecoveryWorker::shared().waitUntilIdle();
  }

  EditorWindow& window() { return *window_; }
  EditorView& editor() { return window_->editor(); }
  const IconProject& document() const { return document_; }

  // What identifies the canvas's and the strip's current pictures: the
  // canvas's composite and any draft over it.
  std::pair<qint64, qint64> compositeKey() const {
    const MaskedArtworkCompositeView& view = *window_->canvas().composite();
    return {view.image().cacheKey(), view.draftOver().cacheKey()};
  }
  // Whether the canvas shows its sharp composite, with no draft.
  bool compositeSharp() const {
    const MaskedArtworkCompositeView& view = *window_->canvas().composite();
    const PixelMargins margins = view.imageMargins();
    return view.image().width() - margins.left - margins.right ==
               MaskedArtworkCompositeView::pixelSize(view.artboardFrame().size()) &&
           view.draftOver().isNull();
  }
  qint64 stripKey() const {
    const auto& previews = window_->previewStrip()->model().renderedPreviews();
    return previews.empty() ? 0 : previews.begin()->second.cacheKey();
  }

  // Whether the canvas shows the artwork: every shown layer frame its
  // preview, or the composite drawn when the layers are drawn as one.
  bool layerPreviewsReady() const {
    if (!window_->canvas().composite()->isHidden()) return compositeKey().first != 0;
    for (const IconLayer& layer : document_.layers) {
      const InteractiveLayerFrame* frame = window_->canvas().layers()->frame(layer.id);
      if (frame && frame->inputs().showsArtwork && frame->previewImage().isNull()) return false;
    }
    return true;
  }

  // Handles events until `done` holds; false when a minute passed first.
  template <typename Done>
  bool waitFor(Done done) {
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!done())
      if (Clock::now() > deadline)
        return false;
      else
        handleNextEvents();
    return true;
  }

  void sendMouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QWidget* target = window_->canvas().layers();
    QMouseEvent event(type, at, target->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }

 private:
  QTemporaryDir folder_;
  IconProject document_;
  std::unique_ptr<EditorWindow> window_;
};

// The window on the masked project with its first sharp canvas and strip
// drawn; `opened` gets the time that took.
std::unique_ptr<ScaleWindow> openMasked(int layers, double& openedMilliseconds,
                                        QSize size = {1600, 1000}) {
  const auto start = Clock::now();
  auto window = std::make_unique<ScaleWindow>(scaleProject(layers), size);
  window->waitFor([&] {
    return window->compositeKey().first && window->compositeSharp() && window->stripKey();
  });
  openedMilliseconds = millisecondsSince(start);
  return window;
}

// The X field of the inspector typed into: the layer's binding, written once.
void typeX(ScaleWindow& window, const Uuid& layer, double x) {
  Binding<IconLayer> binding = layerBinding(window.editor().displayedProjectBinding(), layer);
  IconLayer edited = binding();
  edited.transform.x = x;
  binding.set(edited);
}

void BM_Edit(benchmark::State& state) {
  double opened = 0;
  // A large screen's window draws the sharp composite at 2,048 pixels.
  const QSize size = state.range(1) ? QSize(2600, 1700) : QSize(1600, 1000);
  auto window = openMasked(int(state.range(0)), opened, size);
  const IconLayer& middle = window->document().layers[window->document().layers.size() / 2];
  const Uuid edited = middle.id;
  window->editor().setSelection({edited}, edited);
  window->waitFor([] { return true; });
  // Or as a hand edits: a while after selecting, the composite made ready.
  if (state.range(2)) handleEventsFor(3000);

  std::vector<double> canvas, sharp, strip, uiThread;
  // Each edit types an X one unit further than the one before, from where
  // the layer is: nudges in the middle of the icon, among its neighbours.
  double x = middle.transform.x;
  // One edit, until the canvas and the strip show it; false after a minute.
  auto edit = [&] {
    const auto canvasBefore = window->compositeKey();
    const qint64 stripBefore = window->stripKey();
    const auto start = Clock::now();
    const double cpuStart = threadCPUMilliseconds();
    typeX(*window, edited, x += 1);
    bool canvasShown = false, sharpShown = false, stripShown = false;
    const bool finished = window->waitFor([&] {
      const bool changed = window->compositeKey() != canvasBefore;
      if (!canvasShown && changed) {
        canvasShown = true;
        canvas.push_back(millisecondsSince(start));
      }
      if (!sharpShown && changed && window->compositeSharp()) {
        sharpShown = true;
        sharp.push_back(millisecondsSince(start));
      }
      if (!stripShown && window->stripKey() != stripBefore) {
        stripShown = true;
        strip.push_back(millisecondsSince(start));
      }
      return sharpShown && stripShown;
    });
    uiThread.push_back(threadCPUMilliseconds() - cpuStart);
    return finished;
  };
  // The first edit of a layer draws everything to keep the picture beneath
  // it: reported on its own.
  if (!edit()) return state.SkipWithError("the first edit was not shown within a minute");
  state.counters["first_canvas_ms"] = canvas.back();
  state.counters["first_canvas_sharp_ms"] = sharp.back();
  state.counters["first_strip_ms"] = strip.back();
  canvas.clear(), sharp.clear(), strip.clear(), uiThread.clear();
  for (auto _ : state) {
    if (!edit()) state.SkipWithError("the canvas or the strip was not redrawn within a minute");
    state.SetIterationTime(canvas.empty() ? 0 : canvas.back() / 1000);
  }
  state.counters["open_ms"] = opened;
  report(state, "canvas", canvas);
  report(state, "canvas_sharp", sharp);
  report(state, "strip", strip);
  report(state, "ui_cpu", uiThread);
}

// Presses and releases `key` on `widget`, with `text` for a character.
void typeKey(QWidget* widget, int key, const QString& text = {}) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QApplication::sendEvent(widget, &release);
}

// A new X typed into the inspector's field of the middle layer, three
// seconds after selecting it: the layer's X three units further each time,
// its digits typed a fifth of a second apart, as a hand types them, and
// then Return. Typing writes every prefix of the value (the first digit
// alone puts the layer far to the left of the artboard). Until the canvas
// shows its last picture, sharp, which stays for two seconds: that picture
// is the typed value's.
void BM_TypedKeyByKey(benchmark::State& state) {
  double opened = 0;
  auto window = openMasked(int(state.range(0)), opened, QSize(2600, 1700));
  const IconLayer& middle = window->document().layers[window->document().layers.size() / 2];
  const Uuid edited = middle.id;
  double x = middle.transform.x;
  window->editor().setSelection({edited}, edited);
  handleEventsFor(3000);
  auto* inspector = static_cast<InspectorView*>(window->window().inspector());
  const auto fields = inspector->layerPage()->transformSection()->findChildren<NumberField*>();
  if (fields.empty()) return state.SkipWithError("the inspector shows no transform fields");
  QLineEdit* field = fields.front()->lineEdit();
  std::vector<double> settled, firstAfterLastKey;
  // The first picture after the last digit: its value's, a draft or sharp.
  std::optional<Clock::time_point> lastKey, firstPicture;
  QObject::connect(window->window().canvas().composite(), &MaskedArtworkCompositeView::imageShown,
                   [&] {
                     if (lastKey && !firstPicture) firstPicture = Clock::now();
                   });
  for (auto _ : state) {
    field->setFocus();
    field->selectAll();
    const QString digits = QString::number(int(x += 3));
    lastKey.reset();
    firstPicture.reset();
    for (qsizetype i = 0; i < digits.size(); ++i) {
      if (i + 1 == digits.size()) lastKey = Clock::now();
      typeKey(field, Qt::Key_0 + digits[i].digitValue(), QString(digits[i]));
      handleEventsFor(200);
    }
    typeKey(field, Qt::Key_Return);
    const auto returned = Clock::now();
    auto shown = window->compositeKey();
    auto lastChange = returned;
    // Wakes the wait while the canvas stays as it is.
    QTimer tick;
    tick.start(100);
    const bool finished = window->waitFor([&] {
      if (window->compositeKey() != shown) {
        shown = window->compositeKey();
        lastChange = Clock::now();
      }
      return window->compositeSharp() && Clock::now() - lastChange > std::chrono::seconds(2);
    });
    if (!finished) return state.SkipWithError("the canvas did not settle within a minute");
    settled.push_back(std::chrono::duration<double, std::milli>(lastChange - returned).count());
    if (firstPicture)
      firstAfterLastKey.push_back(
          std::chrono::duration<double, std::milli>(*firstPicture - *lastKey).count());
    state.SetIterationTime(settled.back() / 1000);
  }
  report(state, "sharp_after_return", settled);
  report(state, "first_after_last_key", firstAfterLastKey);
}

// Typed edits at typing speed, the canvas and strip brought up to date after
// every ten: the resident memory that stays per edit. The layer goes back
// and forth across twenty units: one walking ever further out would grow the
// composite's margins, and add effect images for each new place until their
// budgets, neither of which stays per edit. The first eighty edits fill the
// render caches, which byte budgets bound (warmup_MB_per_edit): the first
// edit of a layer draws everything, each of the next keeps more of what it
// drew, and by the fourth every place the layer settles at has been drawn.
// Within the first twenty the layer reaches further past the left edge than
// the margins did, and the composite is drawn whole again: the layers above
// it then keep what they hold around it over the edits after, as they do
// while a selected layer waits for its first edit.
// The next 120 show whether anything grows beyond them (MB_per_edit). Then
// the window closes: closed_MB is what the process keeps after it. Readings
// wait past every view's delay, and freed memory goes back to the system
// before each, so that the allocator's slack does not count.
void BM_MemoryPerEdit(benchmark::State& state) {
  constexpr int warmUpEdits = 80, measuredEdits = 120, settledEvery = 10;
  double opened = 0;
  auto window = openMasked(int(state.range(0)), opened);
  const Uuid edited = window->document().layers[window->document().layers.size() / 2].id;
  window->editor().setSelection({edited}, edited);
  int step = 0;
  auto typeAndSettle = [&](int edits) {
    for (int settled = 0; settled < edits; settled += settledEvery) {
      const auto canvasBefore = window->compositeKey();
      const qint64 stripBefore = window->stripKey();
      for (int edit = 0; edit < settledEvery; ++edit) {
        ++step;
        typeX(*window, edited, 400 + std::abs(step % 40 - 20));
        handleEventsFor(30);
      }
      window->waitFor([&] {
        return window->compositeKey() != canvasBefore && window->compositeSharp() &&
               window->stripKey() != stripBefore;
      });
    }
    // Past every view's delay: the recovery snapshot's is the longest.
    handleEventsFor(1000);
    returnFreedMemory();
    return residentKilobytes();
  };
  for (auto _ : state) {
    returnFreedMemory();
    const long before = residentKilobytes();
    const auto start = Clock::now();
    const long warm = typeAndSettle(warmUpEdits);
    const long after = typeAndSettle(measuredEdits);
    state.SetIterationTime(millisecondsSince(start) / 1000);
    state.counters["warmup_MB_per_edit"] = megabytes(warm - before) / warmUpEdits;
    state.counters["MB_per_edit"] = megabytes(after - warm) / measuredEdits;
  }
  state.counters["resident_MB"] = megabytes(residentKilobytes());
  window.reset();
  // The window's renders end; then what the preview queue keeps for the
  // next edits goes back too, as it does itself once idle a while.
  handleEventsFor(3000);
  returnFreedMemory();
  state.counters["closed_MB"] = megabytes(residentKilobytes());
}

// How a benchmark drag begins.
enum class DragStart {
  // Pressed at once after the layer is selected, as soon as the window has
  // its previews: the gesture's first frame waits for every still layer to
  // be drawn.
  justOpened,
  // Pressed and dragged at once while not selected, the canvas having been
  // still for half a second before, as a hand drags a layer: the first
  // frame takes the selection in too (the inspector takes it at the release).
  pressedAtOnce,
  // Clicked half a second before it is pressed, as a hand clicks a layer
  // and then drags it.
  afterAPause,
};
// The topmost layers whose centres no layer above covers, counted from the
// top (the generated project's copies lie alike): a press at one's centre
// takes that layer, and no two in a row are the same.
constexpr std::size_t uncoveredFromTop[] = {0, 1, 2, 3, 5, 6, 7};
constexpr int dragsOfEachKind = 5;
DragStart dragStart(int drag) {
  if (drag == 0) return DragStart::justOpened;
  return drag <= dragsOfEachKind ? DragStart::pressedAtOnce : DragStart::afterAPause;
}

// Drags in a project without masks, where every layer draws its own preview
// on the canvas, of the topmost layers one after another: one just opened,
// then five of each other kind (DragStart). The slowest frame of each drag
// is reported by kind, median and largest, the slower ones standing out of
// the machine's spread; and the release of those pressed at once, where the
// window takes in the layer the drag selected.
void BM_UnmaskedDrag(benchmark::State& state) {
  ScaleWindow window(scaleProject(int(state.range(0)), {.masks = false}));
  // The longest the UI thread is held at once as the previews arrive, the
  // canvas repainted as they come: the longest wait between two ticks of a
  // timer due every millisecond.
  QTimer ticks;
  ticks.setTimerType(Qt::PreciseTimer);
  ticks.setInterval(1);
  auto lastTick = Clock::now();
  double longestHold = 0;
  QObject::connect(&ticks, &QTimer::timeout, [&] {
    longestHold = std::max(longestHold, millisecondsSince(std::exchange(lastTick, Clock::now())));
  });
  ticks.start();
  if (!window.waitFor([&] { return window.layerPreviewsReady(); }))
    state.SkipWithError("the layer previews did not arrive within a minute");
  ticks.stop();
  state.counters["opening_longest_hold_ms"] = longestHold;

  std::vector<double> frames, processor, justOpened, pressedAtOnce, afterAPause, releases;
  int drag = 0;
  for (auto _ : state) {
    const auto& layers = window.document().layers;
    const DragStart start = dragStart(drag);
    const std::size_t fromTop = uncoveredFromTop[std::size_t(drag) % std::size(uncoveredFromTop)];
    const Uuid moved = layers[layers.size() - 1 - fromTop].id;
    ++drag;
    // The layer's centre in the widget, which spans more than the artboard.
    LayerInteractionOverlay* overlay = window.window().canvas().layers();
    const QPointF centre =
        overlay->frame(moved)->displayCenter() + overlay->artboardFrame().topLeft();
    // Else the press selects the layer as the drag begins.
    if (start == DragStart::justOpened) window.editor().setSelection({moved}, moved);
    if (start == DragStart::afterAPause) {
      window.sendMouse(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
      window.sendMouse(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
    }
    handleEventsFor(start == DragStart::justOpened ? 0 : 500);
    std::vector<double>& slowest = start == DragStart::justOpened      ? justOpened
                                   : start == DragStart::pressedAtOnce ? pressedAtOnce
                                                                       : afterAPause;
    window.sendMouse(QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
    double total = 0;
    slowest.push_back(0);
    for (int event = 1; event <= 30; ++event) {
      const double offset = 1.5 * (event <= 15 ? event : 30 - event);
      const auto began = Clock::now();
      const double cpuBegan = threadCPUMilliseconds();
      window.sendMouse(QEvent::MouseMove, centre + QPointF(offset, offset / 2), Qt::NoButton,
                       Qt::LeftButton);
      QApplication::processEvents();  // the layout, then the paint of the window
      frames.push_back(millisecondsSince(began));
      processor.push_back(threadCPUMilliseconds() - cpuBegan);
      total += frames.back() / 1000;
      slowest.back() = std::max(slowest.back(), frames.back());
    }
    // The release: the drag's move is taken in, and the inspector the
    // layer a drag pressed at once selected.
    const auto releasing = Clock::now();
    window.sendMouse(QEvent::MouseButtonRelease, centre, Qt::LeftButton, Qt::NoButton);
    QApplication::processEvents();
    if (start == DragStart::pressedAtOnce) releases.push_back(millisecondsSince(releasing));
    state.SetIterationTime(total);
  }
  report(state, "frame", frames);
  report(state, "frame_cpu", processor);
  state.counters["slowest_frame_just_opened_ms"] = justOpened.at(0);
  report(state, "slowest_frame_pressed_at_once", pressedAtOnce);
  report(state, "slowest_frame_after_a_pause", afterAPause);
  report(state, "release_pressed_at_once", releases);
  // 1: each layer moved as its own image; 0: past the images' memory budget,
  // the layers were drawn as one composite and only the frame moved.
  state.counters["layer_images"] = window.window().canvas().layers()->showsArtwork();
}

// Clicks on layers in a project without masks, the canvas having been still
// for a while: the UI-thread time from a selection change until the window
// has taken it in and painted it.
void BM_SelectLayer(benchmark::State& state) {
  ScaleWindow window(scaleProject(int(state.range(0)), {.masks = false}));
  if (!window.waitFor([&] { return window.layerPreviewsReady(); }))
    state.SkipWithError("the layer previews did not arrive within a minute");
  handleEventsFor(2000);

  std::vector<double> selections;
  const auto& layers = window.document().layers;
  for (auto _ : state) {
    // The topmost layers in turn.
    const Uuid selected = layers[layers.size() - 1 - selections.size() % 7].id;
    const auto start = Clock::now();
    window.editor().setSelection({selected}, selected);
    QCoreApplication::processEvents();
    selections.push_back(millisecondsSince(start));
    state.SetIterationTime(selections.back() / 1000);
  }
  report(state, "select", selections);
}

// 5,000 plain layers: the window opened with its layer previews, every layer
// selected and dragged; the peak resident memory of it all, from where the
// memory earlier cases freed has been given back (as the application does
// once a window has closed). Then 1,000, where each layer still draws its own
// preview on the canvas (after the 5,000, whose peak it would raise).
void BM_PlainLayers(benchmark::State& state) {
  for (auto _ : state) {
    QCoreApplication::processEvents();
    returnFreedMemory();
    resetPeak();
    const long before = residentKilobytes();
    const auto start = Clock::now();
    ScaleWindow window(
        scaleProject(int(state.range(0)), {.masks = false, .effects = false, .variants = false}));
    window.waitFor([&] { return window.layerPreviewsReady(); });
    state.counters["open_ms"] = millisecondsSince(start);

    const auto selecting = Clock::now();
    window.editor().selectAllLayers();
    QApplication::processEvents();
    state.counters["select_all_ms"] = millisecondsSince(selecting);

    const Uuid grabbed = window.document().layers.back().id;
    LayerInteractionOverlay* layers = window.window().canvas().layers();
    const QPointF from =
        layers->frame(grabbed)->displayCenter() + layers->artboardFrame().topLeft();
    const auto dragging = Clock::now();
    const double dragCPUStart = threadCPUMilliseconds();
    window.sendMouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
    for (int event = 1; event <= 10; ++event) {
      window.sendMouse(QEvent::MouseMove, from + QPointF(2 * event, event), Qt::NoButton,
                       Qt::LeftButton);
      QApplication::processEvents();
    }
    window.sendMouse(QEvent::MouseButtonRelease, from + QPointF(20, 10), Qt::LeftButton,
                     Qt::NoButton);
    QApplication::processEvents();
    state.counters["drag_10_events_ms"] = millisecondsSince(dragging);
    state.counters["drag_10_events_ui_cpu_ms"] = threadCPUMilliseconds() - dragCPUStart;
    state.counters["peak_MB"] = megabytes(peakKilobytes());
    state.counters["growth_MB"] = megabytes(peakKilobytes() - before);
  }
}

// The canvas composite (2048 px, as on a large screen) after a typed X of
// the middle or the topmost layer: drawn from scratch on one thread as
// before, and as the canvas draws it, from the kept picture of the layers
// beneath the edited one with the groups of those above drawn on every core
// (run it on quiet cores: "Time" is its wait, "CPU" only the calling
// thread's share).
void compositeAfterEdit(benchmark::State& state, bool incremental) {
  IconProject project = scaleProject(int(state.range(0)));
  const std::size_t edited = state.range(1) ? project.layers.size() - 1 : project.layers.size() / 2;
  IncrementalLayersImage composite;
  IconRenderer::DrawOptions layersOnly;
  layersOnly.drawBackground = false;
  auto draw = [&] {
    return incremental ? composite.render(project, 2048)
                       : IconRenderer::renderImage(project, 2048, layersOnly);
  };
  draw();  // decodes the artwork and fills the effect caches, as the first drawing on opening does
  project.layers[edited].transform.x += 1;
  draw();  // the first edit of the layer keeps the picture beneath it
  for (auto _ : state) {
    project.layers[edited].transform.x += 1;
    benchmark::DoNotOptimize(draw());
  }
}
void BM_CompositeFromScratch(benchmark::State& state) { compositeAfterEdit(state, false); }
void BM_CompositeIncremental(benchmark::State& state) { compositeAfterEdit(state, true); }

// The canvas composite (2048 px) as edits go back and forth between the
// layers at three and at five eighths of the stack: each edit is the first
// of its layer since the other's, as when a designer tunes two layers in turn.
void BM_CompositeAlternateEdits(benchmark::State& state) {
  IconProject project = scaleProject(int(state.range(0)));
  const std::size_t lower = project.layers.size() * 3 / 8, upper = project.layers.size() * 5 / 8;
  IncrementalLayersImage composite;
  composite.render(project, 2048);
  bool upperNext = false;
  for (auto _ : state) {
    project.layers[upperNext ? upper : lower].transform.y += 1;
    upperNext = !upperNext;
    benchmark::DoNotOptimize(composite.render(project, 2048));
  }
}

// The export sheet of every target opened on the project: how long the UI
// thread waits until the sheet is shown, and until its Export button shows
// the number of files.
void BM_ExportSheetOpen(benchmark::State& state) {
  IconProject project = scaleProject(int(state.range(0)));
  project.targetOutputs.clear();  // every target
  std::vector<double> opened, counted;
  for (auto _ : state) {
    const auto start = Clock::now();
    ExportSheet::Inputs inputs;
    inputs.project = [&project] { return project; };
    ExportSheet sheet(std::move(inputs));
    sheet.show();
    QApplication::processEvents();
    opened.push_back(millisecondsSince(start));
    const auto deadline = Clock::now() + std::chrono::seconds(60);
    while (!sheet.exportButton()->text().endsWith(" files") && Clock::now() < deadline)
      handleNextEvents();
    counted.push_back(millisecondsSince(start));
    state.SetIterationTime(opened.back() / 1000);
  }
  report(state, "shown", opened);
  report(state, "counted", counted);
}

// The middle and the topmost layer edited, at 100 and 1,000 layers.
void compositeCases(benchmark::internal::Benchmark* cases) {
  cases->ArgNames({"layers", "top"})->Iterations(2)->Unit(benchmark::kMillisecond);
  for (int layers : {100, 1000})
    for (int top : {0, 1}) cases->Args({layers, top});
}
BENCHMARK(BM_CompositeFromScratch)->Apply(compositeCases);
BENCHMARK(BM_CompositeIncremental)->Apply(compositeCases);
BENCHMARK(BM_CompositeAlternateEdits)->Arg(1000)->Iterations(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Edit)
    ->ArgNames({"layers", "large_screen", "paused"})
    ->Args({10, 0, 0})
    ->Args({100, 0, 0})
    ->Args({1000, 0, 0})
    ->Args({100, 1, 0})
    ->Args({1000, 1, 0})
    ->Args({1000, 0, 1})
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypedKeyByKey)
    ->Arg(1000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemoryPerEdit)->Arg(100)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(
    benchmark::kMillisecond);
BENCHMARK(BM_UnmaskedDrag)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1 + 2 * dragsOfEachKind)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectLayer)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportSheetOpen)
    ->Arg(1000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLayers)->Arg(5000)->Arg(1000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pictova::bench
