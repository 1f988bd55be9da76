/*
 * Checks the pure layout arithmetic of the canvas: from a viewport size and a zoom to the
 * artboard's side, then to insets, content size and artboard frame. The layout either centres the
 * artboard in the viewport or lets the content outgrow it and asks for scroll indicators. Layers
 * reaching past the artboard widen the insets, provided they are visible and not excluded by
 * isolation. Zoom limits and caption texts are checked alongside, all without a widget.
 */
#include <gtest/gtest.h>

#include "canvas/CanvasWorkspaceGeometry.h"

namespace pictova {
namespace {

using Geometry = CanvasWorkspaceGeometry;

// The position is the layer's centre, so its edges lie 50 units to either side.
IconLayer layerAt(double x, double y, bool visible = true) {
  IconLayer layer;
  layer.transform = {x, y, 100, 100, 0};
  layer.isVisible = visible;
  return layer;
}

// At zoom 1 the side is the smaller of width − 96 and height − 128, but at least 80: 800 × 600
// gives min(704, 472) = 472. The floor applies before the zoom, so 900 × 200 at 3 gives 80 × 3 =
// 240, and an empty viewport at 0.25 gives 20.
TEST(CanvasWorkspaceGeometry, ArtboardSideTable) {
  struct Case {
    QSizeF viewport;
    double zoom, side;
  } cases[] = {
      {{800, 600}, 1, 472}, {{800, 600}, 2, 944}, {{500, 900}, 1, 404},
      {{170, 900}, 1, 80},  {{900, 200}, 3, 240}, {{0, 0}, 0.25, 20},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(Geometry::sideOfArtboard(c.viewport, c.zoom), c.side)
        << c.viewport.width() << " x " << c.viewport.height() << " at " << c.zoom;
}

TEST(CanvasWorkspaceGeometry, ZoomClampsAndSteps) {
  // Steps are 0.25 and the range is 0.25 to 4, so 0.3 − 0.25 = 0.05 is raised to the lower limit.
  EXPECT_DOUBLE_EQ(Geometry::zoomedOut(0.3), 0.25);
  EXPECT_DOUBLE_EQ(Geometry::zoomedOut(1), 0.75);
  EXPECT_DOUBLE_EQ(Geometry::zoomedIn(3.9), 4);
  EXPECT_DOUBLE_EQ(Geometry::pinched(3, 2), 4);
  EXPECT_DOUBLE_EQ(Geometry::pinched(0.5, 0.1), 0.25);
  EXPECT_DOUBLE_EQ(Geometry::pinched(1, 1.5), 1.5);
  // NaN compares false with both limits, so it needs a result of its own: the zoom goes back to 1.
  EXPECT_DOUBLE_EQ(Geometry::clampedZoom(NAN), 1);
  EXPECT_EQ(Geometry::percentText(0.25), "25%");
  EXPECT_EQ(Geometry::percentText(4), "400%");
  // The percentage is cut off, not rounded: 123.9 shows as 123.
  EXPECT_EQ(Geometry::percentText(1.239), "123%");
  EXPECT_FALSE(Geometry::showsMinorGrid(1.99));
  EXPECT_TRUE(Geometry::showsMinorGrid(2));
}

TEST(CanvasWorkspaceGeometry, CentresTheArtboardOrScrollsAroundIt) {
  // 800 × 600 at zoom 1: side 472 with the smallest insets fits, so it is centred.
  auto fits = Geometry::layout({800, 600}, 1, {}, {});
  EXPECT_EQ(fits.contentSize, QSizeF(800, 600));
  // (800 − 472) / 2 = 164 and (600 − 472) / 2 = 64. The height fits exactly, as 472 plus two
  // insets of 64 is 600.
  EXPECT_EQ(fits.artboardFrame, QRectF(164, 64, 472, 472));
  EXPECT_FALSE(fits.showsScrollIndicators);

  // At zoom 2 the content is artboard plus insets.
  auto zoomed = Geometry::layout({800, 600}, 2, {}, {});
  EXPECT_EQ(zoomed.contentSize, QSizeF(944 + 96, 944 + 128));
  EXPECT_EQ(zoomed.artboardFrame, QRectF(48, 64, 944, 944));
  EXPECT_TRUE(zoomed.showsScrollIndicators);

  // A tiny overflow is tolerated so that rounding does not bring up scroll bars. At 1.0001 the
  // content is about 0.047 too tall and still counts as fitting; at 1.0002 it is about 0.094 and
  // does not.
  EXPECT_FALSE(Geometry::layout({800, 600}, 1.0001, {}, {}).showsScrollIndicators);
  EXPECT_TRUE(Geometry::layout({800, 600}, 1.0002, {}, {}).showsScrollIndicators);
}

TEST(CanvasWorkspaceGeometry, OnlyShownLayersWidenTheInsets) {
  const IconLayer outside = layerAt(-200, 512);  // 250 units left of the artboard
  auto widened = Geometry::layout({800, 600}, 2, {outside}, {});
  EXPECT_TRUE(widened.showsScrollIndicators);
  // The overhang is scaled from artboard units to points and added to the base inset: 48 + 250 ×
  // 944 / 1024 is about 278.5.
  EXPECT_NEAR(widened.insets.left(), 48 + 250 * 944.0 / 1024, 1e-9);

  const IconLayer inside = layerAt(512, 512);
  // A non-empty set limits the layout to the layers it names, so the outside one no longer counts.
  // The empty set used above restricts nothing.
  auto isolated = Geometry::layout({800, 600}, 1, {outside, inside}, {inside.id});
  EXPECT_FALSE(isolated.showsScrollIndicators);
  EXPECT_EQ(isolated.insets, QMarginsF(48, 64, 48, 64));
  EXPECT_FALSE(
      Geometry::layout({800, 600}, 1, {layerAt(-200, 512, false)}, {}).showsScrollIndicators);
}

TEST(CanvasWorkspaceGeometry, CaptionTexts) {
  // The base design flag overrides the platform: watchOS has a caption of its own in the table
  // below, yet the shared text is expected here.
  EXPECT_EQ(canvasCaption(true, PreviewPlatform::watchOS),
            QString::fromUtf8("Base artwork · shared by all platforms"));
  struct Case {
    PreviewPlatform platform;
    const char* text;
  } cases[] = {
      {PreviewPlatform::iOS, "Unmasked artwork · 1024 × 1024 px"},
      {PreviewPlatform::macOS, "Unmasked artwork · 1024 × 1024 px"},
      {PreviewPlatform::watchOS, "Circular artwork · 1088 × 1088 px"},
      {PreviewPlatform::android, "Unmasked adaptive layers · 108 × 108 dp"},
      {PreviewPlatform::windows, "Unmasked artwork · multi-resolution ICO"},
      {PreviewPlatform::website, "Unmasked artwork · favicon and touch icon"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(canvasCaption(false, c.platform), QString::fromUtf8(c.text));
}

}  // namespace
}  // namespace pictova
