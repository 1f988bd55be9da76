/*
 * Checks the sizes of the buffers that effects are drawn into, and that extreme input cannot break
 * a render. The first tests call the buffer, blur and inner edge functions directly and compare
 * pixel sizes and bounds with worked values. The last one renders a whole project of degenerate
 * layers and looks for an ordinary layer drawn after them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "render/RenderProbe.h"

namespace pictova {
namespace {

using namespace test;

constexpr double infinity = std::numeric_limits<double>::infinity();

TEST(EffectBuffer, SizedByScaleWithTheLongerSideAtMost4096) {
  struct Case {
    double width, height, scale;
    int pixelWidth, pixelHeight;
  };
  // Past 4096 both sides shrink by the same factor: 2000 x 100 at scale 4 would be 8000 x 400, and
  // becomes 4096 x 204.8, so 205. A side never falls below one pixel, as 0.2 x 0.3 shows.
  const Case cases[] = {
      {100, 50, 1, 100, 50},     {100, 50, 2.5, 250, 125}, {2000, 100, 4, 4096, 205},
      {100, 3000, 4, 137, 4096}, {0.2, 0.3, 1, 1, 1},      {1e12, 1, 4, 4096, 1},
  };
  for (const auto& c : cases) {
    const auto image =
        IconRenderer::offscreenContext(c.width, c.height, c.scale, [](DrawingContext&) {});
    ASSERT_TRUE(image.has_value()) << c.width << " x " << c.height;
    EXPECT_EQ(image->width(), c.pixelWidth) << c.width << " x " << c.height;
    EXPECT_EQ(image->height(), c.pixelHeight) << c.width << " x " << c.height;
  }
  // Drawing into (0, 0, width, height) fills it exactly.
  const auto filled = IconRenderer::offscreenContext(30, 10, 2, [](DrawingContext& context) {
    context.fillRect({0, 0, 30, 10}, Paint::color(red));
  });
  ASSERT_TRUE(filled.has_value());
  EXPECT_TRUE(colorNear(pixelColor(*filled, 0, 0), red));
  // 30 x 10 at scale 2 is 60 x 20 pixels, so (59, 19) is the last one.
  EXPECT_TRUE(colorNear(pixelColor(*filled, 59, 19), red));
}

// NaN fails every ordered comparison, so a plain test for zero or less would let it through.
TEST(EffectBuffer, NoneForSizesThatAreNotPositiveAndFinite) {
  const double sizes[][3] = {{0, 10, 1},        {10, -1, 1}, {NAN, 10, 1},
                             {infinity, 10, 1}, {10, 10, 0}, {10, 10, NAN}};
  for (const auto& s : sizes)
    EXPECT_FALSE(IconRenderer::offscreenContext(s[0], s[1], s[2], [](DrawingContext&) {}))
        << s[0] << " x " << s[1] << " at " << s[2];
}

TEST(ContentBlur, OnePixelPerUnitPaddedByThreeRadiiAndCappedAt4096) {
  // Large enough to cut nothing off, so the bounds below come from the padding alone.
  const Rect everywhere{-1e7, -1e7, 2e7, 2e7};
  const IconLayer square = shapeLayer(ShapeKind::roundedRectangle, 0, 0, 100, 100, red);
  const auto blurred = IconRenderer::blurredLayerImage(square, {0, 0, 100, 100}, 10, everywhere);
  // Three radii of 10 add 30 on each side: 100 + 2 * 30 = 160.
  EXPECT_EQ(blurred.bounds, (Rect{-30, -30, 160, 160}));
  ASSERT_TRUE(blurred.image.has_value());
  EXPECT_EQ(blurred.image->width(), 160);
  EXPECT_EQ(blurred.image->height(), 160);

  // A frame too large for one pixel per unit is blurred at a lower density.
  const auto wide = IconRenderer::blurredLayerImage(square, {0, 0, 20000, 100}, 10, everywhere);
  ASSERT_TRUE(wide.image.has_value());
  EXPECT_EQ(wide.image->width(), 4096);
  EXPECT_EQ(wide.image->height(), 33);  // 160 units at 4096 / 20060 pixels each
  // A finite but enormous radius still gives a capped image, while the infinite frame below gives
  // none.
  const auto huge = IconRenderer::blurredLayerImage(square, {0, 0, 100, 100}, 1e300, everywhere);
  ASSERT_TRUE(huge.image.has_value());
  EXPECT_LE(huge.image->width(), 4096);

  EXPECT_FALSE(
      IconRenderer::blurredLayerImage(square, {0, 0, infinity, 100}, 10, everywhere).image);
}

// Only the visible part is blurred, from the content that can reach it: a
// radius far beyond the canvas costs a buffer of the canvas and content.
TEST(ContentBlur, CoversOnlyWhatTheOutputShows) {
  const IconLayer square = shapeLayer(ShapeKind::roundedRectangle, 0, 0, 100, 100, red);
  const Rect canvas{0, 0, 1024, 1024};
  struct Case {
    Rect frame;
    double radius;
    Rect bounds;
  };
  // The bounds join the visible part with the content near enough to blur into it. In the last
  // case the content spans x from -5000 to 1000 and reaches 30 further. The part from -30 on can
  // affect the canvas, whose right edge cuts the blur at 1024, so the width is 1054.
  const Case cases[] = {
      {{0, 0, 100, 100}, 10, {0, 0, 130, 130}},          // cut at the canvas's edges
      {{0, 0, 100, 100}, 1e6, {0, 0, 1024, 1024}},       // the canvas, not 6e6 units
      {{-5000, 0, 100, 100}, 10, {}},                    // too far away to show
      {{-5000, 0, 6000, 100}, 10, {-30, 0, 1054, 130}},  // content within reach only
  };
  for (const auto& c : cases) {
    const auto blurred = IconRenderer::blurredLayerImage(square, c.frame, c.radius, canvas);
    SCOPED_TRACE(c.radius);
    // An empty rectangle marks a case where no image is expected.
    if (c.bounds.isEmpty()) {
      EXPECT_FALSE(blurred.image);
      continue;
    }
    ASSERT_TRUE(blurred.image.has_value());
    EXPECT_EQ(blurred.bounds, c.bounds);
    EXPECT_LE(blurred.image->width(), 1100);
  }

  // Drawn, a blur that wide spreads the square into nothing visible.
  IconProject project = blankProject();
  IconLayer layer = shapeLayer(ShapeKind::circle, 512, 512, 400, 400, red);
  layer.blurRadius = 1e6;
  project.layers = {layer};
  const RenderedImage image = render(project, 256);
  EXPECT_TRUE(colorNear(probe(image, 512, 512), transparent, 0.01));
}

TEST(InnerEdgeImage, MarginAndRefusals) {
  const auto shape = IconRenderer::offscreenContext(100, 100, 1, [](DrawingContext& context) {
    context.fillRect({0, 0, 100, 100}, Paint::color(white));
  });
  ASSERT_TRUE(shape.has_value());
  // The inner shadow's defaults: blur 18, offset (0, -8).
  const InnerEdge defaults{18, {0, -8}, {0, 0, 0, 0.45}};
  const auto edge = IconRenderer::innerEdgeImage(*shape, 100, 100, defaults, 1);
  ASSERT_TRUE(edge.has_value());
  EXPECT_EQ(edge->margin, 64);
  // The margin is added on both sides: 100 + 2 * 64 = 228.
  EXPECT_EQ(edge->image.width(), 228);

  // Each refusal changes one thing from the call that succeeded: a colour too faint to see, a zero
  // width, a negative height.
  InnerEdge invisible = defaults;
  invisible.color.alpha = 0.001;
  EXPECT_FALSE(IconRenderer::innerEdgeImage(*shape, 100, 100, invisible, 1));
  EXPECT_FALSE(IconRenderer::innerEdgeImage(*shape, 0, 100, defaults, 1));
  EXPECT_FALSE(IconRenderer::innerEdgeImage(*shape, 100, -5, defaults, 1));
}

TEST(LayerEffects, LayersWhoseBuffersCannotBeMadeNeverStopTheRender) {
  IconProject project = solidProject(blue);
  // Takes the layer by value and returns the changed copy, so any shape can be wrapped in place.
  auto withEveryEffect = [](IconLayer layer) {
    layer.shadowOpacity = 0.8;
    layer.glowEnabled = true;
    layer.blurRadius = 6;
    layer.glassEnabled = true;
    layer.innerShadowEnabled = true;
    return layer;
  };
  // Empty, zero width, negative width, and finite but far too large for a buffer.
  const Size frames[] = {{0, 0}, {0, 300}, {-50, 80}, {1e300, 10}};
  for (const auto& frame : frames)
    project.layers.push_back(
        withEveryEffect(shapeLayer(ShapeKind::circle, 512, 512, frame.width, frame.height, red)));
  IconLayer extreme = withEveryEffect(shapeLayer(ShapeKind::circle, 100, 100, 80, 80, red));
  extreme.blurRadius = 1e300;
  extreme.shadowRadius = 1e300;
  extreme.glowRadius = 1e300;
  extreme.innerShadowRadius = 1e300;
  extreme.innerShadowOffsetY = -1e300;
  project.layers.push_back(extreme);
  // Added last and away from the other layers' centres, so finding it green shows that the render
  // went on past them.
  project.layers.push_back(shapeLayer(ShapeKind::roundedRectangle, 900, 900, 100, 100, green));

  for (const int size : {64, 1024}) {
    const auto image = IconRenderer::renderImage(project, size, {});
    ASSERT_TRUE(image.has_value()) << size;
    EXPECT_TRUE(colorNear(probe(*image, 900, 900), green)) << size;
  }
}

}  // namespace
}  // namespace pictova
