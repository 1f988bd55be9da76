/*
 * Checks where and how layers land in a rendered bitmap: position, rotation, group opacity, which
 * layers and background are drawn, silhouettes and the unit scale. Most tests build a small
 * project, render it and compare sampled colours with a tolerance. Samples come in two coordinate
 * systems: pixelColor takes bitmap pixels with rows counted from the top, while probe takes
 * artboard units with y pointing up, so its coordinates hold at whatever size was rendered.
 */
#include <gtest/gtest.h>

#include "render/RenderProbe.h"

namespace pictova {
namespace {

using namespace test;

TEST(LayerPlacement, HighYLandsInTheTopRowsOfTheBitmap) {
  IconProject project = blankProject();
  project.layers.push_back(shapeLayer(ShapeKind::roundedRectangle, 512, 900, 200, 100, red));
  project.layers.back().cornerRadius = 0;
  const RenderedImage image = render(project, 256);

  // Artboard y 850...950 is rows (1024 - 950) / 4 ... (1024 - 850) / 4 = 18.5...43.5.
  EXPECT_TRUE(colorNear(pixelColor(image, 128, 30), red));
  // Row 226 mirrors row 30 and would be red if y were not flipped. Rows 10 and 50, near y 982 and
  // 822, lie just outside the band on either side.
  EXPECT_TRUE(colorNear(pixelColor(image, 128, 256 - 30), transparent));
  EXPECT_TRUE(colorNear(pixelColor(image, 128, 10), transparent));
  EXPECT_TRUE(colorNear(pixelColor(image, 128, 50), transparent));
}

TEST(LayerPlacement, PositiveRotationTurnsClockwiseOnScreen) {
  // The triangle stands on its apex (pointing down). A quarter turn clockwise
  // points the apex to the left; counter-clockwise would point it right.
  IconProject project = blankProject();
  project.layers.push_back(shapeLayer(ShapeKind::triangle, 512, 512, 400, 400, red));
  // Half the layer's side, so the apex is at y 512 - 200 = 312 and the first probe, at 352, sits
  // just inside it.
  const double r = 200;

  const RenderedImage upright = render(project);
  EXPECT_TRUE(colorNear(probe(upright, 512, 512 - 0.8 * r), red));          // near the apex
  EXPECT_TRUE(colorNear(probe(upright, 512, 512 + 0.6 * r), transparent));  // above the top edge

  project.layers.back().transform.rotation = 90;
  const RenderedImage turned = render(project);
  EXPECT_TRUE(colorNear(probe(turned, 512 - 0.8 * r, 512), red));
  EXPECT_TRUE(colorNear(probe(turned, 512 + 0.6 * r, 512), transparent));
  // The apex's old place must be empty, which a shape left unturned would fail.
  EXPECT_TRUE(colorNear(probe(turned, 512, 512 - 0.8 * r), transparent));
}

TEST(LayerPlacement, OpacityAppliesToTheLayerAsOneGroup) {
  // A stroked shape: where fill and stroke overlap, a per-part alpha would
  // give 0.75; the group gives 0.5 everywhere.
  IconProject project = blankProject();
  IconLayer layer = shapeLayer(ShapeKind::roundedRectangle, 512, 512, 400, 400, red);
  layer.cornerRadius = 0;
  layer.strokeColor = blue;
  // The fill's left edge is at 512 - 200 = 312 and the stroke straddles it, covering 292 to 332.
  // The probes at 322 and 302 thus hit its inner and outer halves.
  layer.strokeWidth = 40;
  layer.opacity = 0.5;
  project.layers.push_back(layer);
  const RenderedImage image = render(project);

  EXPECT_TRUE(colorNear(probe(image, 512, 512), {1, 0, 0, 0.5}));
  EXPECT_TRUE(colorNear(probe(image, 312 + 10, 512), {0, 0, 1, 0.5}));  // stroke over fill
  EXPECT_TRUE(colorNear(probe(image, 312 - 10, 512), {0, 0, 1, 0.5}));  // stroke alone
}

TEST(LayerPlacement, HiddenLayersAndLayerSetsLimitWhatIsDrawn) {
  IconProject project = solidProject(black);
  project.layers.push_back(shapeLayer(ShapeKind::circle, 256, 512, 200, 200, red));
  project.layers.push_back(shapeLayer(ShapeKind::circle, 768, 512, 200, 200, green));
  const Uuid redID = project.layers[0].id, greenID = project.layers[1].id;

  IconRenderer::DrawOptions backgroundOnly;
  // An empty set draws no layers, unlike an unset one, which puts no limit on them.
  backgroundOnly.layerIDs = IconRenderer::LayerIDSet{};
  RenderedImage image = render(project, 128, backgroundOnly);
  EXPECT_TRUE(colorNear(probe(image, 256, 512), black));
  EXPECT_TRUE(colorNear(probe(image, 768, 512), black));

  IconRenderer::DrawOptions onlyGreen;
  onlyGreen.layerIDs = IconRenderer::LayerIDSet{greenID};
  image = render(project, 128, onlyGreen);
  EXPECT_TRUE(colorNear(probe(image, 256, 512), black));
  EXPECT_TRUE(colorNear(probe(image, 768, 512), green));

  // Being named in the set does not bring back a hidden layer.
  project.layers[0].isVisible = false;
  IconRenderer::DrawOptions both;
  both.layerIDs = IconRenderer::LayerIDSet{redID, greenID};
  image = render(project, 128, both);
  EXPECT_TRUE(colorNear(probe(image, 256, 512), black));
  EXPECT_TRUE(colorNear(probe(image, 768, 512), green));

  IconRenderer::DrawOptions noBackground;
  noBackground.drawBackground = false;
  image = render(project, 128, noBackground);
  // This point is outside both circles, so only the black background could colour it.
  EXPECT_TRUE(colorNear(probe(image, 100, 100), transparent));
}

// Colour is replaced but alpha kept: red at 0.6 becomes white at 0.6. A solid background turns
// white too, so it fills the whole silhouette.
TEST(LayerPlacement, SilhouetteTurnsEverythingWhiteWithItsOwnCoverage) {
  IconProject project = blankProject();
  project.layers.push_back(shapeLayer(ShapeKind::circle, 512, 512, 400, 400, {1, 0, 0, 0.6}));
  IconRenderer::DrawOptions silhouette;
  silhouette.silhouette = true;

  RenderedImage image = render(project, 256, silhouette);
  EXPECT_TRUE(colorNear(probe(image, 512, 512), {1, 1, 1, 0.6}));
  EXPECT_TRUE(colorNear(probe(image, 20, 20), transparent));

  project.backgroundStyle = BackgroundStyle::solid;
  project.backgroundTop = blue;
  image = render(project, 256, silhouette);
  EXPECT_TRUE(colorNear(probe(image, 20, 20), white));
}

TEST(LayerPlacement, ContextScalesArtboardUnitsToPixels) {
  auto image = RenderedImage::draw(512, 512, RenderedImage::Format::transparent, [](cairo_t* cr) {
    DrawingContext context(cr, 512);
    EXPECT_DOUBLE_EQ(context.deviceScale(), 0.5);
    context.scale(4, 2);
    // Unequal scales combine as a geometric mean: 0.5 x 4 = 2 and 0.5 x 2 = 1 give sqrt(2 x 1).
    EXPECT_DOUBLE_EQ(context.deviceScale(), std::sqrt(2.0));
  });
  ASSERT_TRUE(image);
}

TEST(LayerPlacement, NoImageForSizesBelowOnePixel) {
  EXPECT_FALSE(IconRenderer::renderImage(IconProject{}, 0, {}));
  EXPECT_FALSE(IconRenderer::renderImage(IconProject{}, -5, {}));
}

}  // namespace
}  // namespace pictova
