/*
 * Tests the bindings between a layer and its appearance controls: a binding wraps a local layer,
 * is read by calling it and written with set, and the layer's fields are then compared. Much of it
 * rests on one exchange: a gradient moves the solid colour to solidFillBackup and leaves the fill
 * clear, so that going back can restore it. The rest covers the default gradient, the stroke
 * switch, the frame that grows with the text size, and which rows a layer gets in which order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "inspector/AppearanceBindings.h"
#include "ui/Binding.h"

namespace pictova {
namespace {

constexpr RGBAColor white{1, 1, 1, 1};
constexpr RGBAColor clearWhite{1, 1, 1, 0};
constexpr RGBAColor pink{0.95, 0.25, 0.65, 1};

// The fill keeps its default, which the tests below expect to be white.
IconLayer shapeLayer() {
  IconLayer layer;
  layer.kind = LayerKind::shape;
  return layer;
}

TEST(AppearanceBindings, SwitchingToAGradientSetsTheSolidColourAsideAndBack) {
  IconLayer layer = shapeLayer();
  auto mode = paintModeBinding(Binding<IconLayer>::of(layer));
  EXPECT_EQ(mode(), LayerPaintMode::solid);

  mode.set(LayerPaintMode::gradient);
  EXPECT_EQ(layer.gradientEnabled, true);
  // The colour moves: the backup holds it, and the fill keeps its red, green and blue with alpha
  // 0. Returning to solid puts it back and empties the backup, so a later switch saves the fill of
  // that moment.
  EXPECT_EQ(layer.solidFillBackup, white);
  EXPECT_EQ(layer.fill, clearWhite);
  EXPECT_FALSE(layer.gradientEnd);
  ASSERT_TRUE(layer.gradient);
  const IconGradient gradient = *layer.gradient;
  EXPECT_EQ(mode(), LayerPaintMode::gradient);

  mode.set(LayerPaintMode::solid);
  EXPECT_EQ(layer.gradientEnabled, false);
  EXPECT_EQ(layer.fill, white);
  EXPECT_FALSE(layer.solidFillBackup);
  EXPECT_EQ(layer.gradient, gradient);  // kept for the next switch

  mode.set(LayerPaintMode::gradient);
  EXPECT_EQ(layer.gradient, gradient);
  EXPECT_EQ(layer.solidFillBackup, white);
}

TEST(AppearanceBindings, ImageFillModesSetTheColourAsideAndBackWithoutTheFlag) {
  struct Case {
    std::vector<SVGFillMode> choices;
    RGBAColor fill;
    std::optional<RGBAColor> backup;
  };
  const RGBAColor red{1, 0, 0, 0.5};
  const std::vector<Case> cases = {
      {{SVGFillMode::gradient}, {1, 0, 0, 0}, red},
      {{SVGFillMode::gradient, SVGFillMode::tint}, red, std::nullopt},
      {{SVGFillMode::gradient, SVGFillMode::original}, red, std::nullopt},
      // A second gradient choice keeps the first backup.
      {{SVGFillMode::gradient, SVGFillMode::gradient}, {1, 0, 0, 0}, red},
      {{SVGFillMode::tint}, red, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.choices.size()));
    IconLayer layer;
    layer.kind = LayerKind::image;
    layer.fill = red;
    auto mode = svgFillModeBinding(Binding<IconLayer>::of(layer));
    // Choosing gradient twice is the delicate order: saving the fill again would put the clear {1,
    // 0, 0, 0} in the backup and lose the alpha of 0.5.
    for (SVGFillMode choice : c.choices) mode.set(choice);
    EXPECT_EQ(layer.svgFillMode, c.choices.back());
    EXPECT_EQ(layer.fill, c.fill);
    EXPECT_EQ(layer.solidFillBackup, c.backup);
    // An image keeps its mode in svgFillMode, so the flag that shape layers use is left alone.
    EXPECT_FALSE(layer.gradientEnabled);
    EXPECT_EQ(mode(), c.choices.back());
  }
}

// The first stop takes the backup if there is one, otherwise the fill; the last takes gradientEnd,
// otherwise pink. In "backup wins" the fill is the clear white left by an earlier switch, so blue
// with alpha 0.8 has to come from the backup, giving {0.1, 0.2, 0.9, 0}.
TEST(AppearanceBindings, TheDefaultGradientFadesFromTheStartColourToTheEndColour) {
  struct Case {
    const char* name;
    RGBAColor fill;
    std::optional<RGBAColor> backup;
    std::optional<RGBAColor> gradientEnd;
    RGBAColor firstStop;
    RGBAColor lastStop;
  };
  const RGBAColor blue{0.1, 0.2, 0.9, 0.8};
  const RGBAColor green{0, 1, 0, 1};
  const std::vector<Case> cases = {
      {"plain white", white, std::nullopt, std::nullopt, clearWhite, pink},
      // The start colour's own alpha is not kept: the first stop is clear.
      {"translucent fill", blue, std::nullopt, std::nullopt, {0.1, 0.2, 0.9, 0}, pink},
      {"backup wins", clearWhite, blue, std::nullopt, {0.1, 0.2, 0.9, 0}, pink},
      {"older two-colour fill", white, std::nullopt, green, clearWhite, green},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IconLayer layer = shapeLayer();
    layer.fill = c.fill;
    layer.solidFillBackup = c.backup;
    layer.gradientEnd = c.gradientEnd;
    const IconGradient gradient = defaultLayerGradient(layer);
    EXPECT_EQ(gradient.name, "Layer Gradient");
    EXPECT_EQ(gradient.kind, GradientKind::linear);
    EXPECT_EQ(gradient.angle, -45);
    EXPECT_EQ(gradient.centerX, 0.5);
    EXPECT_EQ(gradient.centerY, 0.5);
    EXPECT_EQ(gradient.radius, 0.7);
    EXPECT_FALSE(gradient.scaleX || gradient.scaleY);
    ASSERT_EQ(gradient.stops.size(), 2u);
    EXPECT_EQ(gradient.stops[0].location, 0);
    EXPECT_EQ(gradient.stops[0].color, c.firstStop);
    EXPECT_EQ(gradient.stops[1].location, 1);
    EXPECT_EQ(gradient.stops[1].color, c.lastStop);
    EXPECT_NE(gradient.stops[0].id, gradient.stops[1].id);
    EXPECT_FALSE(gradient.stops[0].x || gradient.stops[0].y || gradient.stops[0].radius);
  }
}

TEST(AppearanceBindings, AnOlderTwoColourFillBecomesTheDefaultGradientAndGoes) {
  IconLayer layer = shapeLayer();
  layer.gradientEnd = RGBAColor{0, 0, 1, 1};
  EXPECT_EQ(paintModeBinding(Binding<IconLayer>::of(layer))(), LayerPaintMode::gradient);
  // The mode reads gradient because of gradientEnd alone, yet setting that same value must still
  // convert the layer. A setter that skipped unchanged values would leave the older form in place.
  paintModeBinding(Binding<IconLayer>::of(layer)).set(LayerPaintMode::gradient);
  ASSERT_TRUE(layer.gradient);
  EXPECT_EQ(layer.gradient->stops[1].color, (RGBAColor{0, 0, 1, 1}));
  EXPECT_FALSE(layer.gradientEnd);
}

// A read hands out a default gradient without storing it, so showing a layer does not alter it.
// The first set stores the edited gradient and also does what switching the mode does: flag on,
// colour to the backup, fill clear.
TEST(AppearanceBindings, ReadingTheGradientStoresNothingAndTheFirstEditTakesItIntoUse) {
  IconLayer layer = shapeLayer();
  const IconLayer before = layer;
  auto gradient = layerGradientBinding(Binding<IconLayer>::of(layer));
  IconGradient shown = gradient();
  EXPECT_EQ(shown.name, "Layer Gradient");
  EXPECT_EQ(layer, before);

  shown.angle = 90;
  gradient.set(shown);
  EXPECT_EQ(layer.gradient, shown);
  EXPECT_EQ(layer.gradientEnabled, true);
  EXPECT_EQ(layer.solidFillBackup, white);
  EXPECT_EQ(layer.fill, clearWhite);
}

TEST(AppearanceBindings, TheStrokeToggleGivesAWhiteStrokeOfAUsableWidth) {
  struct Case {
    std::optional<double> storedWidth;
    double widthAfter;
  };
  // A width above zero is kept; an absent, zero or negative one becomes 8.
  const std::vector<Case> cases = {{std::nullopt, 8}, {3, 3}, {0, 8}, {-1, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.storedWidth.value_or(-99));
    IconLayer layer = shapeLayer();
    layer.strokeWidth = c.storedWidth;
    auto stroke = strokeEnabledBinding(Binding<IconLayer>::of(layer));
    EXPECT_FALSE(stroke());
    stroke.set(true);
    EXPECT_EQ(layer.strokeColor, white);
    EXPECT_EQ(layer.strokeWidth, c.widthAfter);
    EXPECT_TRUE(stroke());
    stroke.set(false);
    EXPECT_FALSE(layer.strokeColor);
    EXPECT_EQ(layer.strokeWidth, c.widthAfter);  // the width stays
  }
  // A colour already chosen stays when the stroke is switched on.
  IconLayer layer = shapeLayer();
  // Having a colour is what makes the stroke count as on, so this switches on a stroke that is on
  // already, and red must not turn white.
  layer.strokeColor = RGBAColor{1, 0, 0, 1};
  strokeEnabledBinding(Binding<IconLayer>::of(layer)).set(true);
  EXPECT_EQ(layer.strokeColor, (RGBAColor{1, 0, 0, 1}));
}

TEST(AppearanceBindings, TheTextSizeGrowsTheFrameToFitTheText) {
  // A measurer whose text is 2 units wide and 1 high per point of size.
  const TextMeasurer measure = [](const IconLayer& layer) {
    // An absent size measures as 0, so the frames below come out right only if the new size is in
    // the layer before it is measured.
    return Size{2 * layer.fontSize.value_or(0), 1 * layer.fontSize.value_or(0)};
  };
  struct Case {
    const char* name;
    double width, height;  // the frame before
    double typed;
    double storedSize;
    double widthAfter, heightAfter;
  };
  // Each side becomes the largest of its old value, 16 and 1.08 times the measured text rounded
  // up. Typing 200 in a 300 x 300 frame measures 400 x 200 and asks for 432 x 216, so the width
  // grows and the height stays. Typing 50.1 asks for 109 x 55, and just the width passes 100.
  const std::vector<Case> cases = {
      {"wider text widens the frame", 300, 300, 200, 200, 432, 300},  // ceil(1.08 x 400)
      {"taller text heightens it", 100, 100, 100, 100, 216, 108},
      {"a smaller size never narrows it", 900, 600, 10, 10, 900, 600},
      {"sizes below 1 store 1", 100, 100, 0.5, 1, 100, 100},
      {"never below 16 x 16", 4, 2, 1, 1, 16, 16},
      {"a fraction rounds up", 100, 100, 50.1, 50.1, 109, 100},  // ceil(108.216)
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IconLayer layer;
    layer.kind = LayerKind::text;
    layer.transform = {400, 300, c.width, c.height, 15};
    auto size = textSizeBinding(Binding<IconLayer>::of(layer), measure);
    EXPECT_EQ(size(), 320);  // absent reads 320
    size.set(c.typed);
    EXPECT_EQ(layer.fontSize, c.storedSize);
    EXPECT_EQ(layer.transform, (LayerTransform{400, 300, c.widthAfter, c.heightAfter, 15}));
  }
  IconLayer layer;
  layer.kind = LayerKind::text;
  const IconLayer before = layer;
  // NaN is ignored. Had it been stored, the comparison below would fail, as NaN is unequal to
  // itself.
  textSizeBinding(Binding<IconLayer>::of(layer), measure).set(std::nan(""));
  EXPECT_EQ(layer, before);
}

TEST(AppearanceBindings, RowsFollowTheKindAndItsSwitches) {
  using enum AppearanceRow;
  struct Case {
    const char* name;
    std::function<void(IconLayer&)> setUp;
    std::vector<AppearanceRow> rows;
  };
  // Makes a setup that stores the kind; k is captured by value because the returned lambda
  // outlives this call.
  const auto kind = [](LayerKind k) { return [k](IconLayer& l) { l.kind = k; }; };
  const std::vector<Case> cases = {
      {"shape", kind(LayerKind::shape), {paintMode, color, shape, radius, stroke, exportRole}},
      {"stroked shape",
       [](IconLayer& l) {
         l.kind = LayerKind::shape;
         // The rows depend on there being a stroke colour, whatever its value.
         l.strokeColor = RGBAColor{};
       },
       {paintMode, color, shape, radius, stroke, strokeColor, strokeWidth, exportRole}},
      {"gradient shape",
       [](IconLayer& l) {
         l.kind = LayerKind::shape;
         l.gradientEnabled = true;
       },
       {paintMode, gradient, shape, radius, stroke, exportRole}},
      {"symbol", kind(LayerKind::symbol), {paintMode, color, symbol, exportRole}},
      {"text", kind(LayerKind::text), {paintMode, color, text, font, size, exportRole}},
      {"raster image without a name", kind(LayerKind::image), {fillMode, exportRole}},
      {"PNG image",
       [](IconLayer& l) {
         l.kind = LayerKind::image;
         l.sourceFilename = "photo.png";
       },
       {fillMode, source, exportRole}},
      {"SVG image, extension in capitals",
       [](IconLayer& l) {
         l.kind = LayerKind::image;
         // The extension is matched without regard to case, and brings the colour row and the
         // vector note that the PNG above lacks.
         l.sourceFilename = "Logo.SVG";
       },
       {fillMode, color, source, vectorNote, exportRole}},
      {"image filled with a gradient",
       [](IconLayer& l) {
         l.kind = LayerKind::image;
         l.svgFillMode = SVGFillMode::gradient;
       },
       {fillMode, gradient, exportRole}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    IconLayer layer;
    c.setUp(layer);
    // Vectors compare in order, so the sequence of the rows is held too.
    EXPECT_EQ(appearanceRows(layer), c.rows);
  }
}

}  // namespace
}  // namespace pictova
