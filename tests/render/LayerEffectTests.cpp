#include <gtest/gtest.h>

#include <cmath>

#include "render/RenderProbe.h"

namespace pictova {
namespace {

using namespace test;

IconProject projectWith(const IconLayer& layer) {
  IconProject project = blankProject();
  project.layers.push_back(layer);
  return project;
}

IconLayer square(double side, RGBAColor fill) {
  IconLayer layer = shapeLayer(ShapeKind::roundedRectangle, 512, 512, side, side, fill);
  layer.cornerRadius = 0;
  return layer;
}

class OuterShadow : public ::testing::TestWithParam<double> {};

TEST_P(OuterShadow, DefaultOffsetFallsStraightDownWhateverTheRotation) {
  IconLayer layer = square(300, white);
  layer.transform.rotation = GetParam();
  layer.shadowOpacity = 1;
  layer.shadowRadius = 2;
  // The lowest and highest points of the frame's outline at x = 452.
  const bool turned = GetParam() != 0;
  const double bottom = turned ? 512 - 150 * std::sqrt(2.0) + 60 : 362;
  const double top = turned ? 512 + 150 * std::sqrt(2.0) - 60 : 662;

  const RenderedImage image = render(projectWith(layer));
  const RGBAColor below = probe(image, 452, bottom - 5);
  EXPECT_GT(below.alpha, 0.6) << describe(below);
  EXPECT_TRUE(colorNear(below, {0, 0, 0, below.alpha}));
  EXPECT_LT(probe(image, 452, top + 5).alpha, 0.03);

  IconRenderer::DrawOptions withoutEffects;
  withoutEffects.includeEffects = false;
  EXPECT_TRUE(colorNear(probe(render(projectWith(layer), 1024, withoutEffects), 452, bottom - 5),
                        transparent));
}

INSTANTIATE_TEST_SUITE_P(Rotations, OuterShadow, ::testing::Values(0.0, 45.0));

TEST(OuterShadow, CastByTheWholeGroupAtTheLayersOpacity) {
  IconLayer layer = square(300, red);
  layer.shadowOpacity = 1;
  layer.shadowOffsetY = 40;
  layer.shadowRadius = 2;
  const RGBAColor opaqueShadow = probe(render(projectWith(layer)), 512, 362 - 20);

  layer.opacity = 0.5;
  const RenderedImage half = render(projectWith(layer));
  EXPECT_NEAR(probe(half, 512, 362 - 20).alpha, opaqueShadow.alpha / 2, 0.02);
  // Content over its own shadow inside the group: plain red at half alpha,
  // not darkened by the shadow showing through.
  EXPECT_TRUE(colorNear(probe(half, 512, 420), {1, 0, 0, 0.5}));
}

TEST(OuterShadow, ZeroOpacityCastsNothingWhateverTheRadius) {
  IconLayer layer = square(300, white);
  layer.shadowRadius = 30;
  EXPECT_TRUE(colorNear(probe(render(projectWith(layer)), 512, 350), transparent));
}

TEST(Glow, ShowsAroundTheWholeShapeOnlyWhenEnabled) {
  IconLayer layer = shapeLayer(ShapeKind::circle, 512, 512, 300, 300, red);
  layer.glowColor = green;
  layer.glowRadius = 24;
  layer.glowOpacity = 1;
  // Ten units outside the circle, on every side.
  const Point around[] = {{512, 672}, {512, 352}, {352, 512}, {672, 512}};

  const RenderedImage off = render(projectWith(layer));
  for (const auto& p : around) EXPECT_TRUE(colorNear(probe(off, p.x, p.y), transparent));

  layer.glowEnabled = true;
  const RenderedImage on = render(projectWith(layer));
  for (const auto& p : around) {
    const RGBAColor glow = probe(on, p.x, p.y);
    EXPECT_GT(glow.alpha, 0.12) << describe(glow);
    EXPECT_TRUE(colorNear(glow, {0, 1, 0, glow.alpha}));
  }
  EXPECT_TRUE(colorNear(probe(on, 512, 512), red));
}

TEST(ContentBlur, SpreadsTheEdgeWithSigmaEqualToTheRadius) {
  IconLayer layer = square(400, blue);  // left edge at x = 312
  layer.blurRadius = 10;
  const RenderedImage image = render(projectWith(layer));
  EXPECT_NEAR(probe(image, 312 - 10, 512).alpha, 0.16, 0.04);
  EXPECT_NEAR(probe(image, 312, 512).alpha, 0.5, 0.04);
  EXPECT_NEAR(probe(image, 312 + 10, 512).alpha, 0.84, 0.04);
  EXPECT_LT(probe(image, 312 - 32, 512).alpha, 0.01);
  EXPECT_TRUE(colorNear(probe(image, 512, 512), blue));

  // With a glow, its pass leaves the sharp content beneath the blur.
  layer.glowEnabled = true;
  layer.glowOpacity = 0;
  EXPECT_GT(probe(render(projectWith(layer)), 312 + 2, 512).alpha, 0.97);
}

TEST(InnerShadow, FallsInsideTheTopEdgeAndTurnsWithTheLayer) {
  IconLayer layer = square(400, white);  // top edge at y = 712
  layer.innerShadowEnabled = true;
  const RenderedImage image = render(projectWith(layer));
  const RGBAColor top = probe(image, 512, 712 - 4), bottom = probe(image, 512, 312 + 4);
  EXPECT_LT(top.red, 0.8) << describe(top);
  EXPECT_GT(bottom.red, 0.9) << describe(bottom);
  EXPECT_NEAR(top.alpha, 1, 0.01);
  EXPECT_TRUE(colorNear(probe(image, 512, 512), white));
  // Only over the layer's own pixels.
  EXPECT_TRUE(colorNear(probe(image, 512, 712 + 4), transparent));

  layer.transform.rotation = 180;
  const RenderedImage turned = render(projectWith(layer));
  EXPECT_GT(probe(turned, 512, 712 - 4).red, 0.9);
  EXPECT_LT(probe(turned, 512, 312 + 4).red, 0.8);

  layer.transform.rotation = 0;
  layer.innerShadowColor = RGBAColor{0, 0, 0, 0};
  EXPECT_TRUE(colorNear(probe(render(projectWith(layer)), 512, 712 - 4), white));
}

// Every effect at once, over an opaque background.
IconProject effectsProject() {
  IconProject project = solidProject({0.2, 0.3, 0.5, 1});
  IconLayer shape = shapeLayer(ShapeKind::star, 420, 560, 420, 420, {1, 0.6, 0.1, 1});
  shape.transform.rotation = 20;
  shape.shadowOpacity = 0.6;
  shape.shadowRadius = 18;
  shape.glowEnabled = true;
  shape.strokeColor = white;
  shape.strokeWidth = 10;
  shape.innerShadowEnabled = true;
  project.layers.push_back(shape);
  IconLayer glass = shapeLayer(ShapeKind::circle, 640, 400, 360, 360, white);
  glass.glassEnabled = true;
  project.layers.push_back(glass);
  IconLayer blurred = shapeLayer(ShapeKind::capsule, 512, 160, 500, 120, red);
  blurred.blurRadius = 12;
  project.layers.push_back(blurred);
  return project;
}

TEST(LayerEffects, AgreeAcrossRenderSizesOnceScaled) {
  const IconProject project = effectsProject();
  // Drawn directly at 256 pixels, without supersampling.
  const auto small =
      RenderedImage::draw(256, 256, RenderedImage::Format::transparent, [&](cairo_t* cr) {
        DrawingContext context(cr, 256);
        IconRenderer::drawProject(context, project, {});
      });
  ASSERT_TRUE(small.has_value());
  const auto large = render(project, 1024).resized(256, RenderedImage::Format::transparent);
  ASSERT_TRUE(large.has_value());

  double total = 0;
  int far = 0;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      const RGBAColor a = pixelColor(*small, x, y), b = pixelColor(*large, x, y);
      const double difference = std::max(
          {std::fabs(a.red - b.red), std::fabs(a.green - b.green), std::fabs(a.blue - b.blue)});
      total += difference;
      if (difference > 0.1) ++far;
    }
  }
  EXPECT_LT(total / (256 * 256), 0.01);
  // Only antialiased outlines may differ much.
  EXPECT_LT(far, 256 * 256 / 100);
}

TEST(TechnicalMatrix, MajorLinesGlow) {
  IconProject project = blankProject();
  project.backgroundStyle = BackgroundStyle::technicalMatrix;
  project.backgroundTop = project.backgroundBottom = black;
  project.backgroundGridOpacity = 2;
  const RenderedImage image = render(project);
  // A major line at x = 162 (also a minor one); the next line is at 186.
  // Four units off it only the glow shows; twelve units off, nothing.
  const RGBAColor nearLine = probe(image, 166, 510), between = probe(image, 174, 510);
  EXPECT_GT(nearLine.blue - between.blue, 0.02)
      << describe(nearLine) << " vs " << describe(between);
}

}  // namespace
}  // namespace pictova
