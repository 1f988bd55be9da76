#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "canvas/CanvasHandleAccessibility.h"
#include "canvas/CanvasTestSupport.h"
#include "canvas/FakeImageRenderer.h"
#include "canvas/InteractiveLayerFrame.h"
#include "canvas/LayerArtworkPlacement.h"
#include "canvas/LayerInteractionOverlay.h"
#include "canvas/PictureBuffers.h"
#include "canvas/PictureDifferences.h"

namespace pictova {
namespace {

// The layers of a canvas at 0.5 points per unit, the artboard inset by 100
// points in a larger widget so that artwork past its edge shows, every layer
// preview rendered for real (effects included) as soon as it is asked for.
struct Canvas {
  FakeCanvasEditor editor;
  FakeImageRenderer renders;
  std::unique_ptr<LayerInteractionOverlay> overlay;

  Canvas(IconProject project, const Uuid& selected, const std::set<Uuid>& alsoSelected = {}) {
    editor.project = std::move(project);
    editor.project.showGrid = false;
    editor.selection = alsoSelected;
    editor.selection.insert(selected);
    editor.primary = selected;
    overlay = std::make_unique<LayerInteractionOverlay>(
        editor.bindings(),
        LayerInteractionOverlay::Options{renders.layerRenderer(), renders.scheduler()});
    overlay->resize(712, 712);
    overlay->setArtboardFrame(QRect(100, 100, 512, 512));
    overlay->show();
    renderPreviews();
  }

  void renderPreviews() {
    renders.fireTimers();
    auto requests = std::move(renders.layerRequests);
    renders.layerRequests.clear();
    for (auto& request : requests)
      request.completion(LayerPreviewBitmap::render(request.layer, request.pixelSize));
    QCoreApplication::processEvents();  // the previews come back as queued calls
  }

  // The canvas left still for a while: what is drawn ahead of a gesture is
  // drawn.
  void leaveStill() {
    renders.fireTimers();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !overlay->gesturePictures().drawingAhead(); }));
  }

  // What the widget shows now.
  QImage picture() const { return overlay->grab().toImage(); }
  QPoint centreOf(const Uuid& layer) const {
    return (overlay->frame(layer)->displayCenter() + overlay->artboardFrame().topLeft()).toPoint();
  }
};

// The layers as the canvas draws them normally: a fresh canvas of the
// project, no gesture under way.
QImage normalDrawing(const IconProject& project, const Uuid& selected,
                     const std::set<Uuid>& alsoSelected = {}) {
  return Canvas(project, selected, alsoSelected).picture();
}

IconLayer layer(const std::string& name, LayerTransform transform, RGBAColor fill) {
  IconLayer made;
  made.name = name;
  made.kind = LayerKind::shape;
  made.transform = transform;
  made.fill = fill;
  return made;
}

// Three overlapping translucent layers: a plate reaching past the artboard's
// left edge, a badge with a shadow and a glow between, a disc on top.
struct Stack {
  IconLayer plate = layer("Plate", {120, 500, 600, 500, 10}, {0.1, 0.3, 0.8, 0.8});
  IconLayer badge = [] {
    IconLayer l = layer("Badge", {560, 560, 300, 220, 0}, {1, 0.5, 0.1, 0.9});
    l.shadowOpacity = 0.5;
    l.shadowRadius = 30;
    l.glowEnabled = true;
    l.glowColor = RGBAColor{1, 1, 0.4, 1};
    return l;
  }();
  IconLayer disc = [] {
    IconLayer l = layer("Disc", {700, 420, 260, 260, 0}, {0.2, 0.9, 0.4, 0.7});
    l.shape = ShapeKind::circle;
    l.opacity = 0.8;
    return l;
  }();

  IconProject project() const {
    IconProject made;
    made.layers = {plate, badge, disc};
    return made;
  }
};

// A drag from the layer's centre in small steps, as a hand makes it, with
// the picture shown at its last step and after the release.
struct DragPictures {
  QImage during, after;
  bool keptPictures = false;
  IconProject moved;
};

DragPictures drag(Canvas& canvas, const Uuid& layer, QPoint by,
                  const std::function<void()>& afterPress = {},
                  std::optional<QPoint> pressed = std::nullopt) {
  const QPoint from = pressed.value_or(canvas.centreOf(layer));
  QTest::mousePress(canvas.overlay.get(), Qt::LeftButton, {}, from);
  if (afterPress) afterPress();
  constexpr int steps = 8;
  for (int step = 1; step <= steps; ++step)
    QTest::mouseMove(canvas.overlay.get(), from + by * step / steps);
  DragPictures pictures;
  pictures.during = canvas.picture();
  pictures.keptPictures = canvas.overlay->gesturePictures().holdsPictures();
  // What the gesture shows is the project with the selection where it is now.
  pictures.moved = canvas.editor.project;
  for (IconLayer& candidate : pictures.moved.layers)
    if (candidate.id == layer || canvas.editor.selection.contains(candidate.id))
      candidate.transform = canvas.overlay->frame(candidate.id)->displayTransform();
  QTest::mouseRelease(canvas.overlay.get(), Qt::LeftButton, {}, from + by);
  pictures.after = canvas.picture();
  return pictures;
}

TEST(LayerDragPictures, ADragShowsTheNormalDrawingOfWhereItsLayersAre) {
  struct Case {
    const char* label;
    std::function<void(Stack&)> change;
    IconLayer Stack::*dragged;
    bool keptPictures;  // else drawn layer by layer, as without a gesture
  };
  const Case cases[] = {
      {"a layer with effects between others", {}, &Stack::badge, true},
      {"the topmost layer", {}, &Stack::disc, true},
      {"the bottom layer, past the artboard's edge", {}, &Stack::plate, true},
      {"a layer beneath one that multiplies",
       [](Stack& s) { s.disc.blendMode = LayerBlendMode::multiply; }, &Stack::badge, false},
      {"a masked layer", [](Stack& s) { s.badge.maskLayerID = s.disc.id; }, &Stack::badge, false},
      {"the mask of a layer", [](Stack& s) { s.badge.maskLayerID = s.disc.id; }, &Stack::disc,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    Stack stack;
    if (c.change) c.change(stack);
    const Uuid dragged = (stack.*c.dragged).id;
    Canvas canvas(stack.project(), dragged);
    for (const IconLayer& shown : canvas.editor.project.layers)
      ASSERT_EQ(canvas.overlay->frame(shown.id)->previewImage().isNull(),
                !canvas.overlay->frame(shown.id)->inputs().showsArtwork);
    const DragPictures pictures = drag(canvas, dragged, {37, -23});
    ASSERT_TRUE(canvas.overlay->guides() == CanvasAlignmentGuides::empty());
    EXPECT_EQ(pictures.keptPictures, c.keptPictures);
    // Blending a picture of many layers at once rounds a little differently
    // from blending them one by one.
    EXPECT_LE(largestDifference(pictures.during, normalDrawing(pictures.moved, dragged)), 2);
    EXPECT_EQ(canvas.editor.project, pictures.moved);
    // Kept for the next drag of the selection.
    EXPECT_EQ(canvas.overlay->gesturePictures().holdsPictures(), c.keptPictures);
    EXPECT_TRUE(pictures.after == normalDrawing(canvas.editor.project, dragged));
  }
}

// A still layer that changes during the drag (here its preview arrives) is
// drawn anew, not left as it was when the drag began.
TEST(LayerDragPictures, AStillLayerThatChangesDuringTheDragIsDrawnAnew) {
  Stack stack;
  Canvas canvas(stack.project(), stack.badge.id);
  // A new preview of the disc is on its way when the drag begins.
  canvas.editor.layer(stack.disc.id).fill = RGBAColor{0.9, 0.1, 0.1, 1};
  canvas.overlay->refresh();
  const QPoint from = canvas.centreOf(stack.badge.id);
  QTest::mousePress(canvas.overlay.get(), Qt::LeftButton, {}, from);
  for (int step = 1; step <= 4; ++step)
    QTest::mouseMove(canvas.overlay.get(), from + QPoint(6, 4) * step);
  const QImage before = canvas.picture();
  ASSERT_TRUE(canvas.overlay->gesturePictures().holdsPictures());
  canvas.renderPreviews();
  QTest::mouseMove(canvas.overlay.get(), from + QPoint(26, 17));
  IconProject shown = canvas.editor.project;
  for (IconLayer& candidate : shown.layers)
    if (candidate.id == stack.badge.id)
      candidate.transform = canvas.overlay->frame(stack.badge.id)->displayTransform();
  const QImage now = canvas.picture();
  EXPECT_GT(largestDifference(now, before), 50);
  EXPECT_LE(largestDifference(now, normalDrawing(shown, stack.badge.id)), 2);
  QTest::mouseRelease(canvas.overlay.get(), Qt::LeftButton, {}, from + QPoint(26, 17));
}

// A selection left alone has its pictures drawn ahead, and a drag's first
// frame draws none; they serve the next drag too, and are drawn again once a
// still layer looks different.
TEST(LayerDragPictures, PicturesDrawnAheadServeDragsWhileTheStillLayersLookAlike) {
  Stack stack;
  Canvas canvas(stack.project(), stack.badge.id);
  const GestureStackPictures& pictures = canvas.overlay->gesturePictures();
  const int before = pictures.drawings();
  canvas.renders.fireTimers();  // the canvas has been still for a while
  ASSERT_EQ(pictures.drawings(), before + 1);
  for (const QPoint by : {QPoint(37, -23), QPoint(-20, 11)}) {
    const DragPictures dragged = drag(canvas, stack.badge.id, by);
    EXPECT_LE(largestDifference(dragged.during, normalDrawing(dragged.moved, stack.badge.id)), 2);
    EXPECT_EQ(pictures.drawings(), before + 1);
  }

  // The disc turns red, then yellow; the press has pictures drawn of the
  // red disc, and the yellow one's preview arrives before the first frame.
  canvas.editor.layer(stack.disc.id).fill = RGBAColor{0.9, 0.1, 0.1, 1};
  canvas.overlay->refresh();
  canvas.renderPreviews();
  canvas.editor.layer(stack.disc.id).fill = RGBAColor{0.9, 0.9, 0.1, 1};
  canvas.overlay->refresh();
  const DragPictures dragged =
      drag(canvas, stack.badge.id, {5, 30}, [&] { canvas.renderPreviews(); });
  EXPECT_LE(largestDifference(dragged.during, normalDrawing(dragged.moved, stack.badge.id)), 2);
  EXPECT_EQ(pictures.drawings(), before + 3);
}

// The still layers' runs stand while only the selection changes, so the
// pictures of a new selection's gesture are drawn at once, for a drag that
// follows at once; an edit still waits for the canvas to be still. A press
// that selects draws its own, which the selection's refresh leaves alone.
TEST(LayerDragPictures, ANewSelectionHasItsPicturesDrawnAtOnce) {
  Stack stack;
  Canvas canvas(stack.project(), stack.badge.id);
  canvas.leaveStill();
  const GestureStackPictures& pictures = canvas.overlay->gesturePictures();
  const int before = pictures.drawings();

  canvas.editor.selection = {stack.disc.id};
  canvas.editor.primary = stack.disc.id;
  canvas.overlay->refresh();
  EXPECT_EQ(pictures.drawings(), before + 1);
  const DragPictures dragged = drag(canvas, stack.disc.id, {-30, 12});
  EXPECT_LE(largestDifference(dragged.during, normalDrawing(dragged.moved, stack.disc.id)), 2);
  EXPECT_EQ(pictures.drawings(), before + 1);

  canvas.editor.layer(stack.plate.id).fill = RGBAColor{0.9, 0.1, 0.1, 1};
  canvas.overlay->refresh();
  canvas.renderPreviews();
  EXPECT_EQ(pictures.drawings(), before + 1);
  canvas.leaveStill();
  EXPECT_EQ(pictures.drawings(), before + 2);

  // The badge dragged while the disc is selected: the drag selects it.
  const QPoint badge = canvas.centreOf(stack.badge.id);
  QTest::mousePress(canvas.overlay.get(), Qt::LeftButton, {}, badge);
  EXPECT_EQ(pictures.drawings(), before + 3);
  for (int step = 1; step <= 3; ++step) {
    QTest::mouseMove(canvas.overlay.get(), badge + QPoint(4, 3) * step);
    canvas.overlay->refresh();  // as the editor does once the selection changed
  }
  EXPECT_EQ(canvas.editor.selection, std::set<Uuid>{stack.badge.id});
  EXPECT_EQ(pictures.drawings(), before + 3);
  QTest::mouseRelease(canvas.overlay.get(), Qt::LeftButton, {}, badge + QPoint(12, 9));
}

// Thirty overlapping translucent layers, some turned, some round: four runs
// of still layers, the last short.
IconProject thirtyLayers() {
  IconProject made;
  for (int index = 0; index < 30; ++index) {
    // Six to a row, each overlapping its neighbours in the row and the rows
    // beside it, its centre left uncovered to press.
    IconLayer made_layer =
        layer("Layer " + std::to_string(index),
              {137.0 + 150 * (index % 6), 180.0 + 150 * (index / 6), 200, 180, 5.0 * (index % 5)},
              {0.03 * index, 0.9 - 0.025 * index, 0.5, 0.55});
    if (index % 4 == 1) made_layer.shape = ShapeKind::circle;
    made.layers.push_back(made_layer);
  }
  return made;
}

// The still layers are kept in runs drawn ahead while the canvas is still:
// a drag pressed at once on any layer draws the stacks beneath and above it
// from the runs they cover whole and the layers left over, and shows what
// the normal drawing does.
TEST(LayerDragPictures, RunsOfStillLayersDrawnAheadServeADragOfAnyLayer) {
  const IconProject project = thirtyLayers();
  const auto id = [&](std::size_t index) { return project.layers[index].id; };
  struct Case {
    const char* label;
    std::size_t pressed;
    std::set<std::size_t> alsoSelected;  // before the press
    int runsUsed;                        // of the four kept
  };
  const Case cases[] = {
      {"the bottom layer", 0, {}, 3},
      {"the first layer of a run", 8, {}, 3},
      {"the last layer of a run", 15, {}, 3},
      {"a layer inside a run", 12, {}, 3},
      {"the last layer beneath the topmost run", 23, {}, 3},
      {"a selection across runs", 4, {12}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The topmost layer selected: every run is drawn ahead, its own too.
    Canvas canvas(project, id(29));
    canvas.leaveStill();
    std::set<Uuid> alsoSelected;
    for (const std::size_t index : c.alsoSelected) alsoSelected.insert(id(index));
    if (!alsoSelected.empty()) {
      canvas.editor.selection = alsoSelected;
      canvas.editor.selection.insert(id(c.pressed));
      canvas.editor.primary = id(c.pressed);
      canvas.overlay->refresh();
    }
    const DragPictures dragged = drag(canvas, id(c.pressed), {23, -17});
    ASSERT_TRUE(canvas.editor.selection.contains(id(c.pressed)));
    EXPECT_EQ(canvas.overlay->gesturePictures().runsInPictures(), c.runsUsed);
    // Blending pictures of many layers rounds a little differently from
    // blending them one by one, and the edge of a turned layer's image may
    // fall a pixel either way.
    EXPECT_LE(pixelsDifferingBeyond(dragged.during,
                                    normalDrawing(dragged.moved, id(c.pressed), alsoSelected), 2),
              4);
    EXPECT_LE(
        pixelsDifferingBeyond(dragged.after,
                              normalDrawing(canvas.editor.project, id(c.pressed), alsoSelected), 2),
        4);
  }
}

// Thirty layers (thirtyLayers), the topmost selected, on a canvas left still.
struct StillThirtyLayers {
  IconProject project = thirtyLayers();
  Uuid top = project.layers[29].id;
  Canvas canvas{project, top};
  const GestureStackPictures& pictures = canvas.overlay->gesturePictures();

  StillThirtyLayers() { canvas.leaveStill(); }
  const Uuid& id(std::size_t index) const { return project.layers[index].id; }
  // The layer filled another colour, its new preview come.
  void refill(std::size_t index) {
    canvas.editor.layer(id(index)).fill = RGBAColor{0.9, 0.1, 0.1, 1};
    canvas.overlay->refresh();
    canvas.renderPreviews();
  }
};

// A run is drawn again once one of its layers looks different, and only
// that run; the still canvas shows one picture of every run while they all
// stand for their layers. The drag then shows the layer as it looks now.
TEST(LayerDragPictures, OnlyTheRunOfAStillLayerThatChangedIsDrawnAgain) {
  StillThirtyLayers still;
  Canvas& canvas = still.canvas;
  const GestureStackPictures& pictures = still.pictures;
  const Uuid top = still.top, dragged = still.id(20);
  const StillLayerRuns& runs = pictures.runs();
  const int drawn = runs.drawings();
  EXPECT_LE(pixelsDifferingBeyond(canvas.picture(), normalDrawing(still.project, top), 2), 4);
  EXPECT_TRUE(pictures.paintedWholeStack());

  // The canvas shows the layers from the runs kept, the changed one's run
  // layer by layer until it is drawn again.
  still.refill(10);
  EXPECT_LE(pixelsDifferingBeyond(canvas.picture(), normalDrawing(canvas.editor.project, top), 2),
            4);
  EXPECT_FALSE(pictures.paintedWholeStack());
  canvas.leaveStill();
  EXPECT_EQ(runs.drawings(), drawn + 1);
  EXPECT_LE(pixelsDifferingBeyond(canvas.picture(), normalDrawing(canvas.editor.project, top), 2),
            4);
  EXPECT_TRUE(pictures.paintedWholeStack());
  const DragPictures dragPictures = drag(canvas, dragged, {-31, 12});
  // The two runs beneath, the changed one among them, and the one above.
  EXPECT_EQ(pictures.runsInPictures(), 3);
  EXPECT_LE(
      pixelsDifferingBeyond(dragPictures.during, normalDrawing(dragPictures.moved, dragged), 2), 4);
}

// A repaint of a region of several rectangles, as a moved frame makes,
// draws each of them as a repaint of the whole canvas does, still and
// during a drag.
TEST(LayerDragPictures, ARepaintOfSeveralRectanglesDrawsEachAsAWholeRepaint) {
  StillThirtyLayers still;
  Canvas& canvas = still.canvas;
  const Uuid dragged = still.id(20);
  QRegion region;
  for (const QRect& rect :
       {QRect(40, 60, 200, 90), QRect(300, 100, 150, 300), QRect(90, 420, 500, 40)})
    region += rect;
  auto rendered = [&](const QRegion& area) {
    QImage image(canvas.overlay->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // The region's bounding rectangle lands at the offset.
    canvas.overlay->render(&image, area.boundingRect().topLeft(), area);
    return image;
  };
  auto checkRegion = [&] {
    const QImage whole = rendered(canvas.overlay->rect()), part = rendered(region);
    for (const QRect& rect : region)
      // A scaled layer image sampled from a clip's edge rounds a level apart.
      EXPECT_LE(largestDifference(part.copy(rect), whole.copy(rect)), 1)
          << rect.x() << "," << rect.y();
  };
  {
    SCOPED_TRACE("still");
    checkRegion();
  }
  const QPoint from = canvas.centreOf(dragged);
  QTest::mousePress(canvas.overlay.get(), Qt::LeftButton, {}, from);
  for (int step = 1; step <= 5; ++step)
    QTest::mouseMove(canvas.overlay.get(), from + QPoint(4 * step, 3 * step));
  {
    SCOPED_TRACE("during a drag");
    checkRegion();
  }
  QTest::mouseRelease(canvas.overlay.get(), Qt::LeftButton, {}, from + QPoint(20, 15));
}

// A press draws only the pictures its drag would need, leaving the cores to
// the drag's first frames: a run that changed is drawn again once the
// canvas is still.
TEST(LayerDragPictures, APressLeavesTheRunsToBeDrawnOnceTheCanvasIsStill) {
  StillThirtyLayers still;
  const GestureStackPictures& pictures = still.pictures;
  const int drawn = pictures.runs().drawings();
  still.refill(10);

  const QPoint at = still.canvas.centreOf(still.id(20));
  QTest::mousePress(still.canvas.overlay.get(), Qt::LeftButton, {}, at);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pictures.drawingAhead(); }));
  EXPECT_EQ(pictures.runs().drawings(), drawn);
  QTest::mouseRelease(still.canvas.overlay.get(), Qt::LeftButton, {}, at);
  ASSERT_EQ(still.canvas.editor.primary, still.id(20));
  still.canvas.leaveStill();
  EXPECT_EQ(pictures.runs().drawings(), drawn + 1);
}

// While the canvas is still, memory is made ready for the pictures a press
// draws (beneath, moving, above, each at most the canvas): a drag pressed at
// once then draws them without waiting on fresh pages.
TEST(LayerDragPictures, APressDrawsIntoMemoryMadeReadyWhileTheCanvasWasStill) {
  StillThirtyLayers still;
  const PictureBuffers& buffers = still.pictures.runs().buffers();
  EXPECT_GE(buffers.idleBytes(), 3 * std::size_t(712 * 712 * 4));
  const int fresh = buffers.freshBuffers(), drawn = still.pictures.drawings();

  const QPoint at = still.canvas.centreOf(still.id(20));
  QTest::mousePress(still.canvas.overlay.get(), Qt::LeftButton, {}, at);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !still.pictures.drawingAhead(); }));
  ASSERT_EQ(still.pictures.drawings(), drawn + 1);
  EXPECT_EQ(buffers.freshBuffers(), fresh);
  QTest::mouseRelease(still.canvas.overlay.get(), Qt::LeftButton, {}, at);
}

// The thirty layers (thirtyLayers) four times over, each grid a little to
// the right of and below the one before: a hundred and twenty layers in
// fifteen runs, and on top one selected far past the widget, so that no
// selection controls show.
IconProject aHundredAndTwentyLayers() {
  const IconProject grid = thirtyLayers();
  IconProject made;
  for (int copy = 0; copy < 4; ++copy) {
    for (IconLayer copied : grid.layers) {
      copied.id = Uuid::generate();
      copied.transform.x += 9 * copy;
      copied.transform.y += 7 * copy;
      made.layers.push_back(copied);
    }
  }
  made.layers.push_back(layer("Far", {5000, 5000, 100, 100, 0}, {1, 1, 1, 1}));
  return made;
}

// The canvas's layers painted one by one onto a transparent picture.
QImage paintedOneByOne(const Canvas& canvas) {
  QImage image(canvas.overlay->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.translate(canvas.overlay->artboardFrame().topLeft());
  for (const IconLayer& shown : canvas.editor.project.layers)
    if (const auto artwork = LayerArtworkPlacement::of(*canvas.overlay->frame(shown.id)))
      artwork->paint(painter);
  return image;
}

// The widget's own drawing onto a transparent picture.
QImage renderedOnto(const Canvas& canvas) {
  QImage image(canvas.overlay->size(), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  canvas.overlay->render(&image);
  return image;
}

// Right after the previews arrive (an opening, a zoom), before the canvas has
// been still long enough for runs to be drawn ahead, a repaint of many layers
// draws the runs first, on every core, rather than every layer one by one on
// the UI thread; a drag pressed then draws its pictures from those runs. A
// single layer that changes leaves its run's few layers drawn one by one.
TEST(LayerDragPictures, ARepaintOfManyLayersWithoutRunsDrawsTheRunsFirst) {
  const IconProject project = aHundredAndTwentyLayers();
  Canvas canvas(project, project.layers.back().id);
  const GestureStackPictures& pictures = canvas.overlay->gesturePictures();
  const QImage shown = renderedOnto(canvas);
  EXPECT_TRUE(pictures.paintedWholeStack());
  EXPECT_LE(pixelsDifferingBeyond(shown, paintedOneByOne(canvas), 2), 4);
  // Whatever was drawn ahead before the previews came has been drawn.
  ASSERT_TRUE(QTest::qWaitFor([&] { return !pictures.drawingAhead(); }));
  const int drawn = pictures.runs().drawings();

  const std::size_t edited = 50;
  canvas.editor.layer(project.layers[edited].id).fill = RGBAColor{0.9, 0.1, 0.1, 1};
  canvas.overlay->refresh();
  canvas.renderPreviews();
  const QImage refilled = renderedOnto(canvas);
  EXPECT_FALSE(pictures.paintedWholeStack());
  EXPECT_EQ(pictures.runs().drawings(), drawn);
  EXPECT_LE(pixelsDifferingBeyond(refilled, paintedOneByOne(canvas), 2), 4);

  const Uuid pressed = project.layers[100].id;
  const DragPictures dragged = drag(canvas, pressed, {-31, 12});
  EXPECT_GE(pictures.runsInPictures(), 10);
  EXPECT_LE(pixelsDifferingBeyond(dragged.during, normalDrawing(dragged.moved, pressed), 2), 4);
}

// A selection of many layers dragged moves one picture of them while they
// move alike by whole pixels; turned, they are drawn one by one. Either way
// the frame shows what the normal drawing does.
TEST(LayerDragPictures, ASelectionDraggedAlikeMovesOnePictureOfIt) {
  struct Case {
    const char* label;
    std::size_t from, to;  // the selection: a stretch of layers
    bool turned;
    bool onePicture;
  };
  const Case cases[] = {
      {"every layer", 0, 30, false, true},
      {"a stretch of layers between others", 6, 17, false, true},
      {"every layer turned", 0, 30, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    const IconProject project = thirtyLayers();
    const Uuid primary = project.layers[c.to - 1].id;
    std::set<Uuid> alsoSelected;
    for (std::size_t index = c.from; index < c.to; ++index)
      alsoSelected.insert(project.layers[index].id);
    Canvas canvas(project, primary, alsoSelected);
    canvas.leaveStill();
    std::optional<QPoint> pressed;
    if (c.turned) {
      const QWidget* knob = canvas.overlay->handleStandIns().at(8);
      pressed = knob->mapTo(canvas.overlay.get(), knob->rect().center());
    }
    const DragPictures dragged = drag(canvas, primary, {23, -17}, {}, pressed);
    EXPECT_EQ(canvas.overlay->gesturePictures().movedOnePicture(), c.onePicture);
    EXPECT_LE(pixelsDifferingBeyond(dragged.during,
                                    normalDrawing(dragged.moved, primary, alsoSelected), 2),
              4);
  }
}

// A click on another layer moves the selection's outline and handles to it:
// the canvas then looks as a fresh one with that layer selected, whether it
// draws the artwork itself or leaves it to a mask's composite.
TEST(LayerDragPictures, AClickOnAnotherLayerDrawsTheControlsWhereTheSelectionNowIs) {
  for (const bool masked : {false, true}) {
    SCOPED_TRACE(masked ? "masked" : "layer by layer");
    Stack stack;
    if (masked) stack.plate.maskLayerID = stack.badge.id;
    Canvas canvas(stack.project(), stack.badge.id);
    ASSERT_EQ(canvas.overlay->showsArtwork(), !masked);
    const QPoint disc = canvas.centreOf(stack.disc.id);
    QTest::mouseClick(canvas.overlay.get(), Qt::LeftButton, {}, disc);
    ASSERT_EQ(canvas.editor.selection, std::set<Uuid>{stack.disc.id});
    EXPECT_TRUE(canvas.picture() == normalDrawing(canvas.editor.project, stack.disc.id));
  }
}

}  // namespace
}  // namespace pictova
