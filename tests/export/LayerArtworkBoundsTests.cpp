/*
 * Checks the rectangle a layer's artwork can cover, including what strokes and effects add outside
 * its frame. A table of cases changes one basic square at a time and compares the result with
 * hand-computed bounds. Separate tests cover layer kinds that ignore strokes and text that
 * outgrows its frame, where the expected size is measured by the renderer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "export/LayerArtworkBounds.h"
#include "render/IconRenderer.h"

namespace pictova {
namespace {

// x and y are the centre, so square(60, 512, 100) has its top left corner at (10, 462).
IconLayer square(double x, double y, double side) {
  IconLayer layer;
  layer.kind = LayerKind::shape;
  layer.transform = {x, y, side, side, 0};
  return layer;
}

// Allows a tiny difference because rotation and fractional radii don't give exact floating-point
// results.
void expectRect(const Rect& actual, const Rect& expected, const char* label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-9) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-9) << label;
  EXPECT_NEAR(actual.width, expected.width, 1e-9) << label;
  EXPECT_NEAR(actual.height, expected.height, 1e-9) << label;
}

TEST(LayerArtworkBounds, FrameGrowsByStrokeAndTheLargestEffectThenTurns) {
  // Half the diagonal of the 100-wide square, about 70.7, which is how far its corners reach from
  // the centre after a 45 degree turn.
  const double diagonalHalf = 50 * std::sqrt(2.0);
  struct Case {
    const char* label;
    std::function<void(IconLayer&)> change;
    Rect expected;
  };
  const Case cases[] = {
      {"plain frame", [](IconLayer&) {}, {10, 462, 100, 100}},
      {"rotated 45 degrees",
       [](IconLayer& l) { l.transform.rotation = 45; },
       {60 - diagonalHalf, 512 - diagonalHalf, 2 * diagonalHalf, 2 * diagonalHalf}},
      {"rotated 90 degrees swaps the sides",
       [](IconLayer& l) {
         // The sides differ, so the turn shows: 200 by 100 becomes 100 by 200, and the top moves
         // to 512 - 100 = 412.
         l.transform.width = 200;
         l.transform.rotation = 90;
       },
       {10, 412, 100, 200}},
      {"stroke without a width is 8 wide",
       [](IconLayer& l) {
         // Half of the default 8 lies outside the frame, so each side moves out by 4.
         l.strokeColor = RGBAColor{0, 0, 0, 1};
       },
       {6, 458, 108, 108}},
      {"negative stroke width draws nothing outside",
       [](IconLayer& l) {
         l.strokeColor = RGBAColor{0, 0, 0, 1};
         l.strokeWidth = -6;
       },
       {10, 462, 100, 100}},
      {"stroke width without a stroke colour",
       [](IconLayer& l) { l.strokeWidth = 40; },
       {10, 462, 100, 100}},
      {"glow without a radius reaches 48",
       [](IconLayer& l) { l.glowEnabled = true; },
       {-38, 414, 196, 196}},
      {"glow switched off",
       [](IconLayer& l) {
         l.glowEnabled = false;
         l.glowRadius = 30;
       },
       {10, 462, 100, 100}},
      {"visible shadow: two radii plus the default offset 10",
       [](IconLayer& l) {
         // The reach is 2 * 12 + 10 = 34 on each side, giving 10 - 34 = -24 and 100 + 68 = 168.
         l.shadowOpacity = 0.5;
         l.shadowRadius = 12;
       },
       {-24, 428, 168, 168}},
      {"shadow with opacity 0 reaches nothing",
       [](IconLayer& l) { l.shadowRadius = 40; },
       {10, 462, 100, 100}},
      {"blur is not rounded up",
       [](IconLayer& l) { l.blurRadius = 2.2; },
       {3.4, 455.4, 113.2, 113.2}},
      {"largest effect wins, stroke adds to it",
       [](IconLayer& l) {
         l.strokeColor = RGBAColor{0, 0, 0, 1};
         l.strokeWidth = 10;
         // Blur reaches three radii, 15 here; in the case above, 3 * 2.2 = 6.6 is kept unrounded.
         l.blurRadius = 5;
         l.glowEnabled = true;
         // Glow reaches two radii, and 60 is the largest effect here. With half the stroke, each
         // side grows by 65: 10 - 65 = -55 and 100 + 130 = 230.
         l.glowRadius = 30;
         l.shadowOpacity = 1;
         l.shadowRadius = 4;
         // Even with the offset counted in full, the shadow reaches just 2 * 4 + 20 = 28, so it
         // doesn't affect the result.
         l.shadowOffsetX = -20;
       },
       {-55, 397, 230, 230}},
  };
  for (const Case& c : cases) {
    // A fresh square for each case keeps one change from leaking into the next.
    IconLayer layer = square(60, 512, 100);
    c.change(layer);
    expectRect(layerArtworkBounds(layer), c.expected, c.label);
  }
}

TEST(LayerArtworkBounds, StrokeCountsOnlyForShapes) {
  for (LayerKind kind : {LayerKind::symbol, LayerKind::image, LayerKind::text}) {
    IconLayer layer = square(512, 512, 600);
    layer.kind = kind;
    // Short enough to fit in the frame, since wider text would grow the box and hide what is being
    // checked.
    layer.text = "i";
    layer.strokeColor = RGBAColor{0, 0, 0, 1};
    layer.strokeWidth = 30;
    expectRect(layerArtworkBounds(layer), {212, 212, 600, 600}, rawValue(kind).data());
  }
}

TEST(LayerArtworkBounds, TextWiderThanItsFrameWidensTheBox) {
  IconLayer layer = square(512, 512, 40);
  layer.kind = LayerKind::text;
  layer.text = "Wide text";
  layer.fontSize = 120;
  // Measured rather than written down, as the size depends on the font. The assertions below make
  // sure the text really exceeds the 40 px frame in both directions.
  const Size text = IconRenderer::textSize(layer);
  ASSERT_GT(text.width, 40);
  ASSERT_GT(text.height, 40);
  expectRect(layerArtworkBounds(layer),
             {512 - text.width / 2, 512 - text.height / 2, text.width, text.height}, "text");
  // A frame larger than the text keeps its own size.
  layer.transform.width = layer.transform.height = 2000;
  // 512 - 1000 = -488: the box is not cut off at the canvas edge.
  expectRect(layerArtworkBounds(layer), {-488, -488, 2000, 2000}, "large frame");
}

}  // namespace
}  // namespace pictova
