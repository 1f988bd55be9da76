/*
 * Tests the glass effect at two levels. The first tests take the numbers worked out from a layer
 * and its rectangle, before anything is drawn, and check sizes, alphas and which passes exist. The
 * later ones render layers and probe pixels to see whether the backdrop shows through. Those
 * probes compare red with green, because a white layer on its own has no excess of red while a red
 * backdrop brings one.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "render/GlassPasses.h"
#include "render/LayerPreviewBitmap.h"
#include "render/PixelDifference.h"
#include "render/RenderProbe.h"

namespace pictova {
namespace {

using namespace test;

::testing::AssertionResult pointNear(Point actual, Point expected, double tolerance = 0.01) {
  // The tolerance applies to each axis, not to the distance. A NaN coordinate fails, since its
  // comparison is false.
  if (std::fabs(actual.x - expected.x) <= tolerance &&
      std::fabs(actual.y - expected.y) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << "), expected ("
                                       << expected.x << ", " << expected.y << ")";
}

// Keeps the alphas in stop order, dropping each stop's position and the rest of its colour.
std::vector<double> stopAlphas(const Paint::Stops& stops) {
  std::vector<double> alphas;
  for (const auto& stop : stops) alphas.push_back(stop.second.alpha);
  return alphas;
}

// The size check comes first so the loop can't index past the shorter list. A failed ASSERT leaves
// only this helper; the calling test goes on.
void expectAlphasNear(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-9) << i;
}

TEST(GlassPasses, WorkedExampleOfA512SquareWithDefaults) {
  IconLayer layer;
  layer.kind = LayerKind::shape;
  layer.glassEnabled = true;
  const Rect rect{0, 0, 512, 512};
  const GlassPasses passes = GlassPasses::forLayer(layer, rect);
  const Point mid{256, 256};

  // 33.28 is 0.065 x 512, and the other lengths fit multiples of it: the band's blur is 1.6 x
  // 33.28 = 53.248, the dark edge's 1.35 x 33.28 = 44.928.
  EXPECT_NEAR(passes.edge, 33.28, 1e-9);
  ASSERT_TRUE(passes.refractionBand.has_value());
  EXPECT_NEAR(passes.refractionBand->blur, 53.248, 1e-9);
  // The three margins fit three blurs plus any offset, rounded up, plus 2. Here 3 x 53.248 =
  // 159.744 gives 160 + 2 = 162; for the rim 99.84 + 14.12 = 113.96 gives 114 + 2 = 116.
  EXPECT_EQ(passes.refractionBand->margin(), 162);
  EXPECT_NEAR(passes.magnification, 1.15, 1e-12);
  EXPECT_TRUE(passes.drawsBackdrop);
  EXPECT_NEAR(passes.backdropAlpha, 0.344, 1e-12);
  EXPECT_NEAR(passes.tint.alpha, 0.0888, 1e-12);
  EXPECT_TRUE(colorNear(passes.tint, {0.78, 0.9, 1.0, 0.0888}, 1e-12));

  ASSERT_TRUE(passes.sheen.has_value());
  // From the lit upper left to the lower right, 362.04 each way.
  EXPECT_TRUE(pointNear(passes.sheen->from, {mid.x - 256, mid.y + 256}, 0.01));
  EXPECT_TRUE(pointNear(passes.sheen->to, {mid.x + 256, mid.y - 256}, 0.01));
  EXPECT_NEAR(std::hypot(passes.sheen->from.x - mid.x, passes.sheen->from.y - mid.y), 362.04,
              0.005);
  // The light fades to nothing at the third stop and returns faintly at the far end.
  expectAlphasNear(stopAlphas(passes.sheen->stops), {0.165, 0.044, 0, 0.0385});

  ASSERT_TRUE(passes.rim.has_value());
  EXPECT_NEAR(passes.rim->color.alpha, 0.6025, 1e-12);
  EXPECT_NEAR(passes.rim->blur, 33.28, 1e-9);
  // y points up, so this shift goes to the lower right, and the dark edge's goes the opposite way
  // by the same amount. Its length is 0.6 x 33.28 = 19.968, or 14.12 along each axis.
  EXPECT_TRUE(pointNear(passes.rim->offset, {14.12, -14.12}, 0.005));
  EXPECT_EQ(passes.rim->margin(), 116);

  EXPECT_NEAR(passes.darkEdge.color.alpha, 0.17, 1e-12);
  EXPECT_NEAR(passes.darkEdge.blur, 44.928, 1e-9);
  EXPECT_TRUE(pointNear(passes.darkEdge.offset, {-14.12, 14.12}, 0.005));
  EXPECT_EQ(passes.darkEdge.margin(), 151);

  ASSERT_TRUE(passes.glare.has_value());
  // 147.456 is 0.288 x 512. The centre lies 0.24 x 512 = 122.88 from the middle towards the upper
  // left, which is 86.89 along each axis.
  EXPECT_NEAR(passes.glare->radius, 147.456, 1e-9);
  EXPECT_TRUE(pointNear(passes.glare->center, {mid.x - 86.89, mid.y + 86.89}, 0.005));
  expectAlphasNear(stopAlphas(passes.glare->stops), {0.3025, 0.077, 0});
}

TEST(GlassPasses, WhichPassesDrawFollowsTheClampedValues) {
  struct Case {
    // An empty value leaves the layer's setting unset, so the default applies.
    std::optional<double> specular, opacity, refraction;
    bool sheenAndRim, glare, backdrop, refractionBand;
    double tintAlpha;
  };
  // Each row moves one or more settings to a limit. Specular 0.005 is enough for sheen and rim but
  // not for glare, while 0.02 brings all three. Non-finite values give the results of 0, even
  // positive infinity. Tint alpha is 0.06 at opacity 0 and 0.22 at 1; on a straight line between
  // them, the default's 0.0888 fits an opacity of 0.18.
  const Case cases[] = {
      {0.0, {}, {}, false, false, true, true, 0.0888},
      {0.005, {}, {}, true, false, true, true, 0.0888},
      {0.02, {}, {}, true, true, true, true, 0.0888},
      {{}, 5.0, {}, true, true, true, true, 0.22},    // acts as 1
      {{}, -1.0, {}, true, true, false, true, 0.06},  // acts as 0
      {{}, double(NAN), 0.0, true, true, false, false, 0.06},
      {double(INFINITY), {}, double(NAN), false, false, true, false, 0.0888},
  };
  for (const auto& c : cases) {
    IconLayer layer;
    layer.glassSpecular = c.specular;
    layer.glassOpacity = c.opacity;
    layer.glassRefraction = c.refraction;
    const GlassPasses passes = GlassPasses::forLayer(layer, {0, 0, 300, 200});
    // Names the failing row by its three inputs, since all rows share the same expectations.
    const std::string label = ::testing::PrintToString(c.specular) + " " +
                              ::testing::PrintToString(c.opacity) + " " +
                              ::testing::PrintToString(c.refraction);
    EXPECT_EQ(passes.sheen.has_value(), c.sheenAndRim) << label;
    EXPECT_EQ(passes.rim.has_value(), c.sheenAndRim) << label;
    EXPECT_EQ(passes.glare.has_value(), c.glare) << label;
    EXPECT_EQ(passes.drawsBackdrop, c.backdrop) << label;
    EXPECT_EQ(passes.refractionBand.has_value(), c.refractionBand) << label;
    EXPECT_NEAR(passes.tint.alpha, c.tintAlpha, 1e-12) << label;
  }
}

// Covers 262 to 762 on both axes, so the canvas centre lies well inside it.
IconLayer glassCircle() {
  IconLayer layer = shapeLayer(ShapeKind::circle, 512, 512, 500, 500, white);
  layer.glassEnabled = true;
  return layer;
}

TEST(Glass, ShowsTheBackdropOnlyWhenEffectsAreDrawn) {
  IconProject project = solidProject(red);
  project.layers.push_back(glassCircle());
  // Green on top of the glass: drawn after it, never part of its backdrop.
  IconLayer above = shapeLayer(ShapeKind::roundedRectangle, 900, 900, 100, 100, green);
  project.layers.push_back(above);

  const RGBAColor withGlass = probe(render(project), 512, 512);
  // The glass tint has less red than green, so this excess of red can only come from the backdrop.
  EXPECT_GT(withGlass.red - withGlass.green, 0.2) << describe(withGlass);
  EXPECT_LT(withGlass.green, 0.9) << describe(withGlass);

  IconRenderer::DrawOptions plain;
  plain.includeEffects = false;
  EXPECT_TRUE(colorNear(probe(render(project, 1024, plain), 512, 512), white));

  // A layer preview has no backdrop: tinted and lit, but nothing red.
  const auto preview = LayerPreviewBitmap::render(glassCircle(), 256);
  ASSERT_TRUE(preview.has_value());
  const RGBAColor alone = pixelColor(preview->image, 128, 128);
  // The bound is one-sided because the tint alone pushes red below green.
  EXPECT_LT(alone.red - alone.green, 0.05) << describe(alone);
  // Nothing outside the layer's own pixels.
  EXPECT_TRUE(colorNear(pixelColor(preview->image, 2, 2), transparent));
}

// The glass of a white 200-unit square drawn in a buffer of its own.
RenderedImage glassOver(const IconRenderer::GlassBackdrop* backdrop,
                        const AffineTransform& placement) {
  // With square corners the layer fills the 200 x 200 buffer exactly, so no pixel is left outside
  // the shape.
  IconLayer layer = shapeLayer(ShapeKind::roundedRectangle, 100, 100, 200, 200, white);
  layer.cornerRadius = 0;
  layer.glassEnabled = true;
  const auto image = IconRenderer::offscreenContext(200, 200, 1, [&](DrawingContext& context) {
    // One group holds both steps, and the content goes in first because the glass is laid over it.
    context.beginTransparencyLayer();
    IconRenderer::drawLayerContent(context, layer, {0, 0, 200, 200});
    IconRenderer::drawGlass(context, layer, backdrop, placement, {0, 0, 200, 200});
    context.endTransparencyLayer();
  });
  // An ASSERT can't be used in a function that returns a value; GoogleTest reports the exception
  // as a failure of the test.
  if (!image) throw std::runtime_error("no buffer");
  return *image;
}

TEST(Glass, ACollapsedPlacementSkipsOnlyTheBackdropPass) {
  const auto red1024 = RenderedImage::draw(64, 64, RenderedImage::Format::opaque, [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_paint(cr);
  });
  ASSERT_TRUE(red1024.has_value());
  // The 64-pixel picture stands for the whole 1024-unit square. Being one flat colour, it loses
  // nothing by its small size.
  const IconRenderer::GlassBackdrop backdrop{*red1024, {0, 0, 1024, 1024}};

  const RenderedImage none = glassOver(nullptr, {});
  const RenderedImage placed = glassOver(&backdrop, {});
  // A zero x scale flattens the plane to a line, so this placement has no inverse.
  const RenderedImage collapsed = glassOver(&backdrop, AffineTransform{}.scaled(0, 1));
  // Without this check the next one would also pass if the backdrop were never drawn at all.
  EXPECT_NE(firstDifference(none, placed), "");
  EXPECT_EQ(firstDifference(none, collapsed), "");
  EXPECT_GT(pixelColor(placed, 100, 100).red - pixelColor(placed, 100, 100).green, 0.2);
}

}  // namespace
}  // namespace pictova
