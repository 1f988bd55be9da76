// A layer styled by a preset whose shadow is then edited in the inspector:
// the export (the whole-icon render) and the canvas (the layer's own preview)
// must both draw the edited shadow.
#include <gtest/gtest.h>

#include "LayerSectionFixture.h"
#include "SectionRows.h"
#include "colors/SquareColorPicker.h"
#include "inspector/EffectsSection.h"
#include "render/IconRenderer.h"
#include "render/LayerPreviewBitmap.h"

namespace pictova {
namespace {

constexpr RGBAColor red{1, 0, 0, 1};
constexpr RGBAColor blue{0, 0, 1, 1};
constexpr double shadowShift = 300;  // the shadow lies this far right of the layer

// A hard, opaque red shadow to the right of the layer.
LayerStylePreset redShadow() {
  LayerStylePreset preset;
  preset.name = "Red shadow";
  preset.shadowOpacity = 1;
  preset.shadowRadius = 0;
  preset.shadowColor = red;
  preset.shadowOffsetX = shadowShift;
  preset.shadowOffsetY = 0;
  return preset;
}

IconLayer whiteSquare() {
  IconLayer layer;
  layer.kind = LayerKind::shape;
  layer.cornerRadius = 0;
  layer.transform = {300, 512, 200, 200, 0};
  return layer;
}

RGBAColor pixelAt(const RenderedImage& image, double fx, double fy) {
  const std::uint32_t p = image.pixel(int(fx * image.width()), int(fy * image.height()));
  const double a = double(p >> 24) / 255;
  if (a == 0) return {0, 0, 0, 0};
  return {double((p >> 16) & 0xFF) / 255 / a, double((p >> 8) & 0xFF) / 255 / a,
          double(p & 0xFF) / 255 / a, a};
}

// The shadow's colour in the export: the whole icon at 256 px.
RGBAColor exportedShadow(const IconProject& project) {
  IconProject drawn = project;
  drawn.backgroundStyle = BackgroundStyle::none;
  const auto image = IconRenderer::renderImage(drawn, 256, {});
  EXPECT_TRUE(image);
  return pixelAt(*image, (300 + shadowShift) / 1024, 0.5);
}

// The shadow's colour on the canvas: the stored layer's live preview.
RGBAColor canvasShadow(const IconLayer& layer) {
  const auto preview = LayerPreviewBitmap::render(layer, 512);
  EXPECT_TRUE(preview);
  const double boxWidth = layer.transform.width + 2 * preview->padding;
  return pixelAt(preview->image,
                 (preview->padding + layer.transform.width / 2 + shadowShift) / boxWidth, 0.5);
}

void expectColor(const RGBAColor& actual, const RGBAColor& expected, const char* where) {
  SCOPED_TRACE(where);
  EXPECT_NEAR(actual.red, expected.red, 0.05);
  EXPECT_NEAR(actual.green, expected.green, 0.05);
  EXPECT_NEAR(actual.blue, expected.blue, 0.05);
  EXPECT_GT(actual.alpha, 0.9);
}

void editShadowToBlueAndCompare(test::LayerSectionFixture& f) {
  expectColor(exportedShadow(f.project), red, "export before");
  expectColor(canvasShadow(f.layer()), red, "canvas before");

  EffectsSection section(f.layerBinding(), f.projectBinding(), f.stylesBinding());
  auto* color = test::rowControl<SquareColorPicker>(section, "Shadow color");
  ASSERT_TRUE(color);
  color->chooserBinding().set(blue);

  EXPECT_EQ(f.projectWrites, 1);
  EXPECT_EQ(f.layer().shadowColor, blue);
  EXPECT_FALSE(f.layer().stylePresetID);
  expectColor(exportedShadow(f.project), blue, "export after");
  expectColor(canvasShadow(f.layer()), blue, "canvas after");
}

TEST(PresetEditRender, AnEditedShadowReachesTheExportAndTheCanvas) {
  const LayerStylePreset preset = redShadow();
  test::LayerSectionFixture f(whiteSquare().applyingStylePreset(preset));
  f.project.layerStyles = {preset};
  editShadowToBlueAndCompare(f);
}

TEST(PresetEditRender, AnEditedShadowWinsOverTheGroupsPresetToo) {
  const LayerStylePreset preset = redShadow();
  IconLayer layer = whiteSquare();
  LayerGroup group;
  group.stylePresetID = preset.id;
  layer.groupID = group.id;
  test::LayerSectionFixture f(layer);
  f.project.groups = {group};
  f.project.layerStyles = {preset};
  f.project.layers[0] = f.project.layers[0].applyingStylePreset(preset);
  editShadowToBlueAndCompare(f);
  EXPECT_FALSE(f.project.groups[0].stylePresetID);
}

}  // namespace
}  // namespace pictova
