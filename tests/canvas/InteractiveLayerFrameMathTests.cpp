/*
 * Checks the arithmetic behind layer gestures and preview sizes, mostly through static functions
 * that take a start transform and pointer positions and return a new value. Pointer positions are
 * in screen points with y growing downwards, while a layer's y grows upwards, so a drag down
 * lowers y. Only the axis lock needs a live frame, because the frame remembers the chosen axis
 * between calls.
 */
#include <gtest/gtest.h>

#include "canvas/HeldModifiers.h"
#include "canvas/InteractiveLayerFrame.h"

namespace pictova {
namespace {

using Frame = InteractiveLayerFrame;
using Handle = CanvasInteractionMath::ResizeHandle;
using namespace held;

// Compares with a small tolerance, as rotated and scaled results pass through sines and divisions.
void expectTransform(const LayerTransform& actual, const LayerTransform& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9);
  EXPECT_NEAR(actual.y, expected.y, 1e-9);
  EXPECT_NEAR(actual.width, expected.width, 1e-9);
  EXPECT_NEAR(actual.height, expected.height, 1e-9);
  EXPECT_NEAR(actual.rotation, expected.rotation, 1e-9);
}

// The edge or corner opposite the handle stays put, so the centre moves by half of the size
// change. Pulling the right edge out by 50 makes 200 into 250 and moves x from 500 to 525; the 30
// points of vertical drag are ignored.
TEST(LayerResize, HandlesResizeInTheLayersOwnFrame) {
  struct Case {
    const char* name;
    LayerTransform start;
    Handle handle;
    QPointF drag;  // points, at 1 point per unit
    CanvasModifiers modifiers;
    LayerTransform expected;
  };
  // Its edges lie at x 400 and 600 and y 450 and 550. Pulling the top down by 100 would leave no
  // height, so 16 is kept above the bottom edge at 450, which puts the centre at 458.
  const LayerTransform wide{500, 500, 200, 100, 0};
  // With Shift on a corner, the side that grew by the larger factor sets both. A drag of (100, 10)
  // gives factors 1.5 and 1.1, hence 300 × 150; (10, 100) gives 1.05 and 2, hence 400 × 200. When
  // shrinking, the shorter side stops at 16 and the longer one follows the ratio: 100 × 50 ends at
  // 32 × 16, not 16 × 16.
  const Case cases[] = {
      {"right keeps the left edge", wide, Handle::right, {50, 30}, none, {525, 500, 250, 100, 0}},
      {"alt resizes about the centre", wide, Handle::right, {50, 30}, alt, {500, 500, 300, 100, 0}},
      {"top down stops at 16", wide, Handle::top, {0, 100}, none, {500, 458, 200, 16, 0}},
      {"rotated 90: right is drawn below",
       {500, 500, 200, 100, 90},
       Handle::right,
       {0, 50},
       none,
       {500, 475, 250, 100, 90}},
      {"shift corner, width leads",
       wide,
       Handle::bottomRight,
       {100, 10},
       shift,
       {550, 475, 300, 150, 0}},
      {"shift corner, height leads",
       wide,
       Handle::bottomRight,
       {10, 100},
       shift,
       {600, 450, 400, 200, 0}},
      {"shift edge keeps the ratio", wide, Handle::bottom, {0, 50}, shift, {500, 475, 300, 150, 0}},
      {"shift shrinking a wide layer",
       {500, 500, 100, 50, 0},
       Handle::right,
       {-95, 0},
       shift,
       {466, 500, 32, 16, 0}},
      {"shift shrinking a tall layer",
       {500, 500, 50, 100, 0},
       Handle::bottom,
       {0, -95},
       shift,
       {500, 534, 16, 32, 0}},
      {"no snapping on resize", wide, Handle::left, {-3.3, 0}, none, {498.35, 500, 203.3, 100, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    expectTransform(Frame::resizedTransform(c.start, c.handle, 1, {0, 0}, c.drag, c.modifiers),
                    c.expected);
  }
  // A 0-height start under Shift takes the ratio w0 / 0.001, which it keeps
  // when the height is raised to the minimum.
  const LayerTransform flat{500, 500, 100, 0, 0};
  const LayerTransform resized =
      Frame::resizedTransform(flat, Handle::right, 1, {0, 0}, {100, 0}, shift);
  EXPECT_EQ(resized.height, 16);
  // The ratio is 100 / 0.001 = 100,000, so a height of 16 asks for a width of 1,600,000. There is
  // no upper limit on the width here.
  EXPECT_NEAR(resized.width, 16 * 100'000, 1e-3);
  // No scale: nothing changes.
  expectTransform(Frame::resizedTransform(wide, Handle::right, 0, {0, 0}, {50, 0}, none), wide);
}

// The result is the start angle plus the angle swept between the two pointer directions, so where
// on the circle the drag began does not matter.
TEST(LayerRotation, SweepsAboutTheCentreIntoZeroTo360) {
  struct Case {
    const char* name;
    double start;
    double fromDegrees;  // pointer directions about the centre, clockwise on screen
    double toDegrees;
    CanvasModifiers modifiers;
    double expected;
  };
  // From 170 to -170 the plain difference is -340, which is brought to the short way round, +20.
  // Shift rounds the sum to tens before it is wrapped: 0 - 15 rounds away from zero to -20 and
  // becomes 340, whereas wrapping first to 345 would give 350.
  const Case cases[] = {
      {"350 + 20 wraps to 10", 350, 0, 20, none, 10},
      {"0 - 30 gives 330", 0, 0, -30, none, 330},
      {"across the back: +20 not -340", 0, 170, -170, none, 20},
      {"shift 12 + 3 rounds half away", 12, 0, 3, shift, 20},
      {"shift 12 + 2", 12, 0, 2, shift, 10},
      {"shift 0 - 15", 0, 0, -15, shift, 340},
      {"a half turn stays 180", 0, 0, 180, none, 180},
  };
  const QPointF centre(500, 500);
  // Adding the sine to y turns clockwise, since y grows downwards on screen.
  auto at = [&](double degrees) {
    const double r = degrees * std::numbers::pi / 180;
    return centre + 100 * QPointF(std::cos(r), std::sin(r));
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The position differs from the pivot on purpose: the sweep is measured about the centre
    // passed in, and the transform's own x and y are left alone.
    const LayerTransform t{10, 20, 30, 40, c.start};
    const LayerTransform rotated =
        Frame::rotatedTransform(t, centre, at(c.fromDegrees), at(c.toDegrees), c.modifiers);
    EXPECT_NEAR(rotated.rotation, c.expected, 1e-9);
    EXPECT_GE(rotated.rotation, 0);
    EXPECT_LT(rotated.rotation, 360);
    EXPECT_EQ(rotated.x, 10);
    EXPECT_EQ(rotated.width, 30);
  }
  // Within 0.001 pt of the centre the angle stays.
  EXPECT_EQ(Frame::rotatedTransform({0, 0, 1, 1, 42}, centre, centre, at(90), none).rotation, 42);
}

// Points are divided by the scale, so (10, 20) at 0.5 becomes 20 units right and 40 down.
TEST(LayerMove, TranslatesByTheScaleAndHoldsTheCentreOnTheArtboard) {
  expectTransform(Frame::movedTransform({500, 500, 80, 80, 15}, {10, 20}, 0.5),
                  {520, 460, 80, 80, 15});
  // Only the centre is limited to 0 to 1024: 1100 becomes 1024 and -80 becomes 0, though half of
  // the layer then hangs over the edge.
  expectTransform(Frame::movedTransform({1000, 20, 300, 80, 0}, {100, 100}, 1),
                  {1024, 0, 300, 80, 0});
  expectTransform(Frame::movedTransform({500, 500, 80, 80, 0}, {100, 100}, 0),
                  {500, 500, 80, 80, 0});
}

// The threshold is the straight distance, not the larger component: (3, 3) is about 4.2 points
// long and locks, while (3, 1) is about 3.2 and stays free. Once locked, the axis holds even if
// later steps lean the other way.
TEST(LayerMove, ShiftLocksToTheAxisOfTheFirstFourPoints) {
  struct Case {
    const char* name;
    std::vector<QPointF> steps;
    std::optional<CanvasInteractionMath::DragAxis> axis;
    QSizeF lastTranslation;
  };
  using Axis = CanvasInteractionMath::DragAxis;
  const Case cases[] = {
      {"short drag stays free", {{3, 1}}, std::nullopt, {3, 1}},
      {"then locks horizontal", {{3, 1}, {5, 2}, {9, 7}}, Axis::horizontal, {9, 0}},
      {"vertical", {{2, 6}, {8, 20}}, Axis::vertical, {0, 20}},
      {"a tie is horizontal", {{3, 3}}, Axis::horizontal, {3, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IconLayer layer;
    InteractiveLayerFrame::Host host;
    CanvasAlignmentGuides guides;
    host.layer = Binding<IconLayer>::of(layer);
    host.guides = Binding<CanvasAlignmentGuides>::of(guides);
    host.renderer = [](auto&&...) {};
    host.scheduler = [](auto&&...) {};
    // A new frame for each case, as a locked axis would otherwise carry over into the next one.
    Frame frame(host, {});
    QSizeF t;
    for (QPointF step : c.steps) t = frame.constrainedTranslation({0, 0}, step, shift);
    EXPECT_EQ(frame.constrainedDragAxis(), c.axis);
    EXPECT_EQ(t, c.lastTranslation);
    if (c.axis) {  // released Shift frees the move; pressing it again reuses the axis
      EXPECT_EQ(frame.constrainedTranslation({0, 0}, {30, 40}, none), QSizeF(30, 40));
      // The vertical part is the larger here, so a horizontal result shows that the axis was
      // remembered and not chosen afresh.
      EXPECT_EQ(frame.constrainedTranslation({0, 0}, {30, 40}, shift),
                *c.axis == Axis::horizontal ? QSizeF(30, 0) : QSizeF(0, 40));
    }
  }
}

// The size is the longer side times the canvas scale times the screen factor, here 2: 600 × 1 × 2
// = 1200. It is then held between 320 and an upper limit that depends on the artwork, so 1000 ×
// 1.5 × 2 = 3000 passes for a shape but drops to 2048 for a PNG.
TEST(LayerPreview, PixelSizeFollowsTheScreenWithinItsLimits) {
  auto layerOf = [](LayerKind kind, double w, double h) {
    IconLayer layer;
    layer.kind = kind;
    layer.transform = {512, 512, w, h, 0};
    return layer;
  };
  // Shape layers without effects have no padding.
  struct Case {
    const char* name;
    IconLayer layer;
    double scale;
    std::int64_t expected;
  };
  IconLayer png = layerOf(LayerKind::image, 1000, 1000);
  png.sourceFilename = "art.png";
  const Case cases[] = {
      {"raised to the floor", layerOf(LayerKind::shape, 100, 50), 1, 320},
      {"follows the screen", layerOf(LayerKind::shape, 600, 300), 1, 1200},
      {"vector up to 4096", layerOf(LayerKind::shape, 1000, 1000), 1.5, 3000},
      {"bitmap up to 2048", png, 1.5, 2048},
      {"half a unit counts as one", layerOf(LayerKind::shape, 0.5, 0.5), 200, 400},
      {"no scale: the floor", layerOf(LayerKind::shape, 600, 300), 0, 320},
  };
  LayerPaddings paddings;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Frame::previewPixelSize(c.layer, paddings.of(c.layer), c.scale, 2), c.expected);
  }
  // Either the file extension or the type identifier is enough, and letter case does not count.
  IconLayer svg = layerOf(LayerKind::image, 10, 10);
  svg.sourceFilename = "Logo.SVG";
  EXPECT_TRUE(Frame::isVectorArtwork(svg));
  svg.sourceFilename.reset();
  svg.sourceUTI = "com.adobe.PDF";
  EXPECT_TRUE(Frame::isVectorArtwork(svg));
  EXPECT_FALSE(Frame::isVectorArtwork(png));
}

// Two equal preview layers mean that the bitmap can be reused, so properties applied when the
// bitmap is placed must not make them differ. Size does count: one unit of width is enough.
TEST(LayerPreview, MovingRotatingOrFadingDoesNotChangeThePreviewLayer) {
  IconLayer layer;
  layer.transform = {100, 200, 300, 400, 0};
  IconLayer moved = layer;
  moved.transform = {700, 800, 300, 400, 45};
  moved.opacity = 0.3;
  moved.name = "Renamed";
  moved.isLocked = true;
  moved.blendMode = LayerBlendMode::multiply;
  EXPECT_EQ(Frame::previewLayer(layer), Frame::previewLayer(moved));
  IconLayer recoloured = layer;
  recoloured.fill = {0, 0, 1, 1};
  EXPECT_NE(Frame::previewLayer(layer), Frame::previewLayer(recoloured));
  IconLayer resized = layer;
  resized.transform.width = 301;
  EXPECT_NE(Frame::previewLayer(layer), Frame::previewLayer(resized));
}

}  // namespace
}  // namespace pictova
