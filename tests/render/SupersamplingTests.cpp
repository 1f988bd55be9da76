/*
 * Checks when an icon is drawn larger than asked and scaled down, and what comes out. The first
 * tests look at the decisions alone: the size to draw at, and which layers, style presets and
 * backgrounds call for it. The later ones render small images and read their pixels, comparing one
 * with a larger drawing averaged down.
 */
#include <gtest/gtest.h>

#include "render/RenderProbe.h"

namespace pictova {
namespace {

using namespace test;

// Below 1024 the drawn size is four times the wanted one, kept between 256 and 1024: 64 gives 256,
// 65 gives 260, and 1023 gives 1024 rather than 4092. Sizes from 1024 up stay as they are, and 0
// stays 0.
TEST(Supersampling, RenderSizeTable) {
  const std::pair<int, int> table[] = {{1, 256},     {64, 256},   {65, 260},    {200, 800},
                                       {255, 1020},  {256, 1024}, {1023, 1024}, {1024, 1024},
                                       {2048, 2048}, {0, 0}};
  for (const auto& [wanted, drawn] : table)
    EXPECT_EQ(IconRenderer::supersampledSize(wanted), drawn) << wanted;
}

IconLayer shadowedLayer() {
  IconLayer layer = shapeLayer(ShapeKind::circle, 512, 512, 400, 400, red);
  layer.shadowOpacity = 0.4;
  return layer;
}

TEST(Supersampling, DecidedByDrawnLayersAndTheDrawnBackground) {
  IconProject project = blankProject();
  IconRenderer::DrawOptions all;
  EXPECT_FALSE(IconRenderer::needsSupersampling(project, all));

  project.layers.push_back(shadowedLayer());
  EXPECT_TRUE(IconRenderer::needsSupersampling(project, all));

  IconRenderer::DrawOptions backgroundOnly;
  // An empty set selects no layers, unlike the default options above, which take them all.
  backgroundOnly.layerIDs = IconRenderer::LayerIDSet{};
  EXPECT_FALSE(IconRenderer::needsSupersampling(project, backgroundOnly));

  project.layers[0].isVisible = false;
  EXPECT_FALSE(IconRenderer::needsSupersampling(project, all));

  // Each effect on its own.
  IconLayer plain = shapeLayer(ShapeKind::circle, 512, 512, 400, 400, red);
  const std::function<void(IconLayer&)> effects[] = {
      [](IconLayer& l) { l.innerShadowEnabled = true; },
      [](IconLayer& l) { l.glowEnabled = true; },
      [](IconLayer& l) { l.blurRadius = 2; },
      [](IconLayer& l) { l.glassEnabled = true; },
  };
  for (const auto& apply : effects) {
    IconLayer layer = plain;
    apply(layer);
    EXPECT_TRUE(IconRenderer::layerNeedsSupersampling(layer, std::nullopt, project));
  }
  // An effect explicitly switched off or set to zero counts the same as one never set.
  plain.glowEnabled = false;
  plain.blurRadius = 0;
  EXPECT_FALSE(IconRenderer::layerNeedsSupersampling(plain, std::nullopt, project));

  IconProject matrix = blankProject();
  matrix.backgroundStyle = BackgroundStyle::technicalMatrix;
  EXPECT_TRUE(IconRenderer::needsSupersampling(matrix, all));
  IconRenderer::DrawOptions noBackground;
  noBackground.drawBackground = false;
  EXPECT_FALSE(IconRenderer::needsSupersampling(matrix, noBackground));
  matrix.backgroundStyle = BackgroundStyle::precisionCrossgrid;
  EXPECT_FALSE(IconRenderer::needsSupersampling(matrix, all));
}

TEST(Supersampling, StylePresetsCountThroughTheLayerOrItsGroup) {
  IconProject project = blankProject();
  LayerStylePreset shadowPreset;
  shadowPreset.shadowOpacity = 0.5;
  LayerStylePreset strokePreset;
  strokePreset.strokeColor = blue;
  project.layerStyles = {shadowPreset, strokePreset};
  LayerGroup group;
  group.stylePresetID = shadowPreset.id;
  project.groups.push_back(group);

  IconLayer layer = shapeLayer(ShapeKind::circle, 512, 512, 400, 400, red);
  layer.groupID = group.id;
  EXPECT_TRUE(IconRenderer::layerNeedsSupersampling(layer, std::nullopt, project));
  EXPECT_EQ(IconRenderer::applyingStylePreset(layer, project).stylePresetID, shadowPreset.id);

  // The layer's own preset replaces its group's entirely.
  layer.stylePresetID = strokePreset.id;
  // The group's shadow would make this true if the two presets were merged; the stroke preset
  // alone needs no larger drawing.
  EXPECT_FALSE(IconRenderer::layerNeedsSupersampling(layer, std::nullopt, project));
  EXPECT_EQ(IconRenderer::applyingStylePreset(layer, project).strokeColor, blue);

  // A preset that does not exist leaves the layer as it is; the group is not asked.
  layer.stylePresetID = Uuid::generate();
  EXPECT_EQ(IconRenderer::applyingStylePreset(layer, project), layer);
}

TEST(Supersampling, ScaledDownImageHasTheWantedSizeAndContent) {
  IconProject project = solidProject(blue);
  project.layers.push_back(shadowedLayer());
  const RenderedImage image = render(project, 32);
  EXPECT_EQ(image.width(), 32);
  EXPECT_EQ(image.height(), 32);
  EXPECT_TRUE(colorNear(probe(image, 512, 512), red, 0.03));
  EXPECT_TRUE(colorNear(probe(image, 30, 1000), blue, 0.03));
  // A soft edge from the filter: the circle's rim mixes both colours.
  const RGBAColor rim = probe(image, 512 + 200, 512);
  // At 32 pixels each pixel spans 32 units, so the circle's edge at 712 falls inside the one from
  // 704 to 736.
  EXPECT_GT(rim.red, 0.1);
  EXPECT_GT(rim.blue, 0.1);
}

// A render below 1024 pixels with effects is drawn four times larger (at
// least 256) and scaled down: it matches the larger render averaged.
TEST(Supersampling, SmallRendersWithEffectsAreDrawnLargerAndScaledDown) {
  const IconProject project = innerShadowedProject();
  // Four times 32 is only 128, so the minimum of 256 applies; averaging blocks of 256 / 32 = 8
  // pixels a side brings it down to the small image's size.
  const RenderedImage averaged = boxAveraged(render(project, 256), 8);
  EXPECT_LE(largestDifference(render(project, 32), averaged), 8);
  // Drawn directly, it would not.
  EXPECT_GT(largestDifference(drawnDirectly(project, 32), averaged), 40);
}

TEST(Supersampling, OpaqueFormatHasNoAlpha) {
  // The background is half transparent, so the full alpha byte read below has to come from the
  // format, not from the colour.
  IconProject project = solidProject({0, 1, 0, 0.5});
  const RenderedImage image = render(project, 16, {}, RenderedImage::Format::opaque);
  EXPECT_TRUE(image.isOpaque());
  EXPECT_EQ(image.pixel(8, 8) >> 24, 0xFFu);
}

}  // namespace
}  // namespace pictova
