/*
 * Checks how far a layer's drawing reaches beyond its frame. effectPadding covers blur, shadow and
 * glow, previewPadding adds strokes and overflowing text to that, and contentBounds widens a given
 * frame by stroke or text and leaves effects out. The expected numbers are worked out by hand, and
 * text is measured with textSize so that they don't depend on font metrics.
 */
#include <gtest/gtest.h>

#include <functional>

#include "render/LayerPreviewBitmap.h"
#include "render/RenderProbe.h"

namespace pictova {
namespace {

using namespace test;

TEST(EffectPadding, LargestReachOfBlurShadowAndGlowRoundedUp) {
  struct Case {
    const char* name;
    std::function<void(IconLayer&)> set;
    double padding;
  };
  // The largest reach counts, not the sum. A blur reaches three radii, so 2.2 gives 6.6, rounded
  // up to 7. A shadow reaches two radii plus its larger offset: 2 * 12 + 25 = 49 with the sideways
  // offset of -25, whose sign doesn't matter. With blur 20 and a glow, 60 wins over 48.
  const Case cases[] = {
      {"no effects", [](IconLayer&) {}, 0},
      {"shadow radius without opacity", [](IconLayer& l) { l.shadowRadius = 30; }, 0},
      {"shadow with the default offset",
       [](IconLayer& l) {
         l.shadowOpacity = 0.5;
         l.shadowRadius = 12;
       },
       34},
      {"shadow with a larger sideways offset",
       [](IconLayer& l) {
         l.shadowOpacity = 0.5;
         l.shadowRadius = 12;
         l.shadowOffsetX = -25;
       },
       49},
      {"glow at its default radius", [](IconLayer& l) { l.glowEnabled = true; }, 48},
      {"glow radius while off", [](IconLayer& l) { l.glowRadius = 40; }, 0},
      {"blur 5", [](IconLayer& l) { l.blurRadius = 5; }, 15},
      {"blur 2.2", [](IconLayer& l) { l.blurRadius = 2.2; }, 7},
      {"blur beyond the glow",
       [](IconLayer& l) {
         l.blurRadius = 20;
         l.glowEnabled = true;
       },
       60},
  };
  for (const auto& c : cases) {
    IconLayer layer = shapeLayer(ShapeKind::circle, 512, 512, 100, 100, red);
    // Each case starts from a fresh layer, so no setting carries over to the next.
    c.set(layer);
    EXPECT_EQ(IconRenderer::effectPadding(layer), c.padding) << c.name;
  }
}

TEST(PreviewPadding, AddsTheStrokesOuterHalfAndOverflowingText) {
  IconLayer shape = shapeLayer(ShapeKind::roundedRectangle, 512, 512, 100, 100, red);
  shape.glowEnabled = true;
  EXPECT_EQ(IconRenderer::previewPadding(shape), 48);
  shape.strokeWidth = 12;  // no stroke without a colour
  EXPECT_EQ(IconRenderer::previewPadding(shape), 48);
  shape.strokeColor = blue;
  shape.strokeWidth.reset();  // 8 units
  // Half the stroke lies outside the shape, so the default width of 8 adds 4 to the glow's 48.
  EXPECT_EQ(IconRenderer::previewPadding(shape), 52);
  shape.strokeWidth = 5;
  EXPECT_EQ(IconRenderer::previewPadding(shape), 51);  // 50.5 rounded up

  IconLayer text;
  text.kind = LayerKind::text;
  text.text = "Wide text";
  text.fontName = "DejaVuSans";
  text.fontSize = 120;
  const Size laidOut = IconRenderer::textSize(text);
  ASSERT_GT(laidOut.width, 0);
  // The text is 40 wider and 10 taller than its frame, which is 20 and 5 on each side, and the
  // larger one counts.
  text.transform.width = laidOut.width - 40;
  text.transform.height = laidOut.height - 10;
  EXPECT_EQ(IconRenderer::previewPadding(text), 20);
  text.shadowOpacity = 1;
  text.shadowRadius = 5;
  // The shadow adds its own 20 to the 20 of overflow.
  EXPECT_EQ(IconRenderer::previewPadding(text), 40);
}

// A glow or shadow of a huge radius spreads too thin to see: the export
// draws the layer as if it had none. Its preview, at every size the
// thumbnails and the canvas ask for, shows the layer the same way, where a
// margin as wide as the effects would leave the layer a fraction of a pixel.
TEST(PreviewPadding, HugeEffectRadiiLeaveTheLayerItsPixels) {
  IconLayer glowing = shapeLayer(ShapeKind::roundedRectangle, 512, 512, 400, 400, red);
  glowing.glowEnabled = true;
  glowing.glowRadius = 1e6;
  IconLayer shadowed = shapeLayer(ShapeKind::roundedRectangle, 512, 512, 400, 400, red);
  shadowed.shadowOpacity = 1;
  shadowed.shadowRadius = 1e6;
  for (const IconLayer& layer : {glowing, shadowed}) {
    IconProject project = blankProject();
    project.layers = {layer};
    const RGBAColor exported = probe(render(project), 512, 512);
    // Confirms that the export shows the plain layer before the previews are held to it.
    ASSERT_TRUE(colorNear(exported, red, 0.05));
    // The padding stops at 1024 however large the radius. The 400-unit layer then takes up 400 of
    // 400 + 2 * 1024 = 2448 units, about a sixth.
    EXPECT_EQ(IconRenderer::previewPadding(layer), 1024);
    for (const std::int64_t size : {64, 320, 2048}) {
      SCOPED_TRACE(size);
      const auto preview = LayerPreviewBitmap::render(layer, size);
      ASSERT_TRUE(preview);
      const RenderedImage& image = preview->image;
      // The layer sits in the middle of its preview, so the centre pixel is found from the image's
      // own size.
      EXPECT_TRUE(
          colorNear(pixelColor(image, image.width() / 2, image.height() / 2), exported, 0.05));
    }
  }
}

TEST(ContentBounds, FrameWidenedByStrokeOrTextOnly) {
  const Rect frame{10, 20, 100, 50};
  IconLayer shape = shapeLayer(ShapeKind::circle, 0, 0, 100, 50, red);
  EXPECT_EQ(IconRenderer::contentBounds(shape, frame), frame);
  shape.strokeColor = blue;
  // With no width set the stroke is 8 units, so each edge moves out by 4. A negative width below
  // widens nothing.
  EXPECT_EQ(IconRenderer::contentBounds(shape, frame), (Rect{6, 16, 108, 58}));
  shape.strokeWidth = -3;
  EXPECT_EQ(IconRenderer::contentBounds(shape, frame), frame);

  IconLayer symbol;
  symbol.strokeColor = blue;  // symbols have no stroke
  EXPECT_EQ(IconRenderer::contentBounds(symbol, frame), frame);

  IconLayer text;
  text.kind = LayerKind::text;
  text.fontName = "DejaVuSans";
  text.fontSize = 200;
  text.text = "MMMM";
  const Size laidOut = IconRenderer::textSize(text);
  const Rect bounds = IconRenderer::contentBounds(text, frame);
  // The text is larger than the frame both ways, so the bounds take its laid out size and stay
  // centred on the frame.
  EXPECT_NEAR(bounds.width, laidOut.width, 1e-9);
  EXPECT_NEAR(bounds.height, laidOut.height, 1e-9);
  EXPECT_NEAR(bounds.midX(), frame.midX(), 1e-9);
  EXPECT_NEAR(bounds.midY(), frame.midY(), 1e-9);
}

}  // namespace
}  // namespace pictova
