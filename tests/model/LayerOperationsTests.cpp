/*
 * Checks how layers are added and duplicated, what applying a style preset replaces, and which
 * fill a layer ends up with. Layers refer to their mask, group and preset by id, so the
 * duplication tests mostly follow where those ids lead afterwards. duplicateLayers works on plain
 * lists instead of a project and hands back the new layers and groups. Applying a preset likewise
 * returns a changed copy, which leaves the source available for comparison.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "model/IconProject.h"

using namespace pictova;

namespace {

// The tests count on each new layer having an id of its own, so that references between layers are
// unambiguous.
IconLayer layerNamed(const std::string& name) {
  IconLayer layer;
  layer.name = name;
  return layer;
}

LayerGroup groupNamed(const std::string& name) {
  LayerGroup group;
  group.name = name;
  return group;
}

}  // namespace

TEST(AddLayer, NewLayersTakeTheirKindsDefaultsOnTop) {
  IconProject p;
  Uuid textID = p.addLayer(LayerKind::text);
  Uuid shapeID = p.addLayer(LayerKind::shape);
  ASSERT_EQ(p.layers.size(), 2u);
  EXPECT_NE(textID, shapeID);
  EXPECT_EQ(p.layers[0].id, textID);
  EXPECT_EQ(p.layers[1].id, shapeID);  // appended on top

  const IconLayer& text = p.layers[0];
  EXPECT_EQ(text.name, "Text");
  EXPECT_EQ(text.kind, LayerKind::text);
  EXPECT_EQ(text.text, "A");
  EXPECT_EQ(text.transform, (LayerTransform{512, 512, 520, 520, 0}));
  EXPECT_EQ(text.fill, (RGBAColor{1, 1, 1, 1}));
  EXPECT_FALSE(text.fontName);
  // Fields that belong to other kinds hold their defaults too, so a text layer still has a symbol
  // name and a shape.
  EXPECT_EQ(text.symbolName, "wand.and.sparkles");
  EXPECT_EQ(text.shape, ShapeKind::roundedRectangle);
  EXPECT_EQ(text.opacity, 1);
  EXPECT_EQ(text.cornerRadius, 110);
  EXPECT_TRUE(text.isVisible);
  EXPECT_FALSE(text.isLocked);
  EXPECT_EQ(text.shadowRadius, 16);
  EXPECT_EQ(text.shadowOpacity, 0);
  // Every optional field starts absent: the layer equals a fresh one with the
  // same identity, name and kind.
  IconLayer fresh;
  // Id, name and kind are the only fields that may differ, so once they are copied a single
  // comparison covers the rest.
  fresh.id = text.id;
  fresh.name = text.name;
  fresh.kind = text.kind;
  EXPECT_EQ(text, fresh);

  const IconLayer& shape = p.layers[1];
  EXPECT_EQ(shape.name, "Shape");
  EXPECT_EQ(shape.shape, ShapeKind::roundedRectangle);
  EXPECT_EQ(shape.transform, (LayerTransform{512, 512, 660, 660, 0}));
  EXPECT_EQ(shape.fill, (RGBAColor{1, 1, 1, 0.18}));
  EXPECT_EQ(shape.cornerRadius, 110);

  // Adding layers can reallocate p.layers, so the references text and shape must not be used from
  // here on.
  p.addLayer(LayerKind::symbol);
  p.addLayer(LayerKind::image);
  EXPECT_EQ(p.layers[2].name, "Symbol");
  EXPECT_EQ(p.layers[3].name, "Image");
  EXPECT_FALSE(p.layers[3].imageData);
}

TEST(DuplicateLayers, CopiesGetFreshIdsNamesAndOffsets) {
  IconLayer logo = layerNamed("Logo");
  logo.transform.x = 100;
  logo.transform.y = 100;
  logo.stylePresetID = Uuid::generate();
  logo.fill = {0.2, 0.4, 0.6, 1};

  // The offset is added to the position: 100 + 24 gives 124 and 100 - 24 gives 76.
  auto [copies, groups] = IconProject::duplicateLayers({logo}, {}, 24, -24);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(groups.empty());
  const IconLayer& copy = copies[0];
  EXPECT_NE(copy.id, logo.id);
  EXPECT_EQ(copy.name, "Logo Copy");
  EXPECT_EQ(copy.transform.x, 124);
  EXPECT_EQ(copy.transform.y, 76);
  EXPECT_EQ(copy.stylePresetID, logo.stylePresetID);
  // Puts back the three fields a copy may change, so that comparing whole layers catches a
  // difference in any other field.
  IconLayer sameApartFromIdNameAndPlace = copy;
  sameApartFromIdNameAndPlace.id = logo.id;
  sameApartFromIdNameAndPlace.name = logo.name;
  sameApartFromIdNameAndPlace.transform = logo.transform;
  EXPECT_EQ(sameApartFromIdNameAndPlace, logo);

  // The suffix is added even if the name already ends with it.
  auto again = IconProject::duplicateLayers({copy}, {}, 0, 0).first;
  EXPECT_EQ(again[0].name, "Logo Copy Copy");
  EXPECT_EQ(again[0].transform, copy.transform);  // option-drag: exactly over its source
}

TEST(DuplicateLayers, RemapsReferencesInsideTheCopiedSetAndClearsTheRest) {
  LayerGroup copiedGroup = groupNamed("Badge");
  copiedGroup.stylePresetID = Uuid::generate();
  LayerGroup otherGroup = groupNamed("Elsewhere");
  IconLayer mask = layerNamed("Mask");
  mask.groupID = copiedGroup.id;
  IconLayer masked = layerNamed("Masked");
  masked.maskLayerID = mask.id;
  masked.groupID = otherGroup.id;  // not copied
  IconLayer outsideMask = layerNamed("Outside mask");
  IconLayer maskedByOutside = layerNamed("Masked by outside");
  maskedByOutside.maskLayerID = outsideMask.id;  // not copied

  auto [copies, groups] =
      IconProject::duplicateLayers({mask, masked, maskedByOutside}, {copiedGroup}, 24, -24);
  ASSERT_EQ(copies.size(), 3u);
  ASSERT_EQ(groups.size(), 1u);
  // The copied group gets a new id, so its members have to be pointed at the new group or they
  // would stay in the source group.
  EXPECT_NE(groups[0].id, copiedGroup.id);
  EXPECT_EQ(groups[0].name, "Badge");  // groups keep their names
  EXPECT_EQ(groups[0].stylePresetID, copiedGroup.stylePresetID);

  EXPECT_EQ(copies[0].groupID, groups[0].id);
  // This layer has one reference of each sort: its mask was copied along and is remapped, while
  // its group was not and is cleared. Keeping the old group id would tie the copy to a group
  // outside the copied set.
  EXPECT_EQ(copies[1].maskLayerID, copies[0].id);
  EXPECT_FALSE(copies[1].groupID);
  EXPECT_FALSE(copies[2].maskLayerID);

  // Without its group and its mask, a copy is neither grouped nor masked.
  auto alone = IconProject::duplicateLayers({mask, masked}, {}, 0, 0).first;
  // The mask's group is missing from this call, but the mask itself is included, so only the
  // second layer's mask reference can be remapped.
  EXPECT_FALSE(alone[0].groupID);
  EXPECT_EQ(alone[1].maskLayerID, alone[0].id);
  // Now the group is passed and the mask is left out: each reference is resolved separately, so
  // having the group doesn't save the mask.
  alone = IconProject::duplicateLayers({masked}, {otherGroup}, 0, 0).first;
  EXPECT_FALSE(alone[0].maskLayerID);
}

TEST(DuplicateLayers, RepeatedInputIdsStillGiveDistinctCopies) {
  // Clipboard data can hold the same layer or group twice.
  LayerGroup group = groupNamed("Group");
  IconLayer layer = layerNamed("Layer");
  layer.groupID = group.id;
  IconLayer masked = layerNamed("Masked");
  masked.maskLayerID = layer.id;

  auto [copies, groups] =
      IconProject::duplicateLayers({layer, layer, masked}, {group, group}, 24, -24);
  ASSERT_EQ(copies.size(), 3u);
  // Repeated entries are not merged: two groups in, two groups out, each with its own id.
  ASSERT_EQ(groups.size(), 2u);
  // A set drops equal ids, so a size of 3 proves that no two copies share one.
  const std::set<Uuid> layerIDs{copies[0].id, copies[1].id, copies[2].id};
  EXPECT_EQ(layerIDs.size(), 3u);
  EXPECT_FALSE(layerIDs.count(layer.id));
  EXPECT_NE(groups[0].id, groups[1].id);
  // References go to the copy of the first source with that id.
  EXPECT_EQ(copies[0].groupID, groups[0].id);
  EXPECT_EQ(copies[1].groupID, groups[0].id);
  // The mask id matches both copies of the repeated layer, and the first one wins.
  EXPECT_EQ(copies[2].maskLayerID, copies[0].id);
}

TEST(ApplyingStylePreset, ReplacesTheWholeStrokeShadowAndGlassStyle) {
  IconLayer layer = layerNamed("Styled");
  layer.shadowColor = RGBAColor{0, 0, 0, 1};
  layer.shadowOffsetX = 4;
  layer.shadowOffsetY = 8;
  layer.shadowRadius = 30;
  layer.shadowOpacity = 0.5;
  layer.glassEnabled = true;
  layer.glassTint = RGBAColor{1, 1, 1, 0.3};
  layer.glassOpacity = 0.4;
  layer.glassRefraction = 0.2;
  layer.glassSpecular = 0.9;
  layer.glassLightAngle = 45;
  layer.glowEnabled = true;
  layer.blurRadius = 3;
  layer.fill = {1, 0, 0, 1};

  // Sets a stroke and nothing else, so every shadow or glass value left on the layer afterwards
  // would come from its earlier look.
  LayerStylePreset strokeOnly;
  strokeOnly.strokeColor = RGBAColor{0, 0, 1, 1};
  strokeOnly.strokeWidth = 6;

  IconLayer styled = layer.applyingStylePreset(strokeOnly);
  EXPECT_EQ(styled.strokeColor, strokeOnly.strokeColor);
  EXPECT_EQ(styled.strokeWidth, 6);
  // The preset's own defaults overwrite the layer's 30 and 0.5. They are the same 16 and 0 that a
  // new layer starts with, so the shadow is gone.
  EXPECT_EQ(styled.shadowRadius, 16);
  EXPECT_EQ(styled.shadowOpacity, 0);
  EXPECT_FALSE(styled.shadowColor || styled.shadowOffsetX || styled.shadowOffsetY);
  EXPECT_FALSE(styled.glassEnabled || styled.glassTint || styled.glassOpacity ||
               styled.glassRefraction || styled.glassSpecular || styled.glassLightAngle);
  // The layer remembers which preset it was given, besides receiving the values.
  EXPECT_EQ(styled.stylePresetID, strokeOnly.id);
  // Fill, glow, blur and the rest stay.
  EXPECT_EQ(styled.fill, layer.fill);
  EXPECT_EQ(styled.glowEnabled, true);
  EXPECT_EQ(styled.blurRadius, 3);

  LayerStylePreset shadow;
  shadow.shadowRadius = 12;
  shadow.shadowOpacity = 0.7;
  shadow.shadowOffsetY = -2;
  // Applied on top of the first preset: the stroke must disappear, since presets replace each
  // other and don't add up.
  styled = styled.applyingStylePreset(shadow);
  EXPECT_FALSE(styled.strokeColor || styled.strokeWidth);
  EXPECT_EQ(styled.shadowRadius, 12);
  EXPECT_EQ(styled.shadowOpacity, 0.7);
  EXPECT_EQ(styled.shadowOffsetY, -2);
  EXPECT_EQ(styled.stylePresetID, shadow.id);
}

TEST(LayerFill, EffectiveSVGFillModeAndGradientUse) {
  struct Case {
    const char* what;
    IconLayer layer;
    SVGFillMode mode;
    bool gradient;
  };
  // Each case states only the fields that matter to it; the rest stays as in a new layer of that
  // kind.
  auto image = [](auto&& edit) {
    IconLayer layer;
    layer.kind = LayerKind::image;
    edit(layer);
    return layer;
  };
  auto shape = [](auto&& edit) {
    IconLayer layer;
    layer.kind = LayerKind::shape;
    edit(layer);
    return layer;
  };
  // For the mode, an explicit svgFillMode comes first, then a gradient end, then tint for an image
  // whose file name or type marks it as SVG in any letter case, and otherwise original. Images use
  // a gradient only when that mode says so. Shapes follow gradientEnabled when it is set, and
  // otherwise whether a gradient or gradient end is present.
  const std::vector<Case> cases = {
      {"svg file", image([](IconLayer& l) { l.sourceFilename = "Logo.SVG"; }), SVGFillMode::tint,
       false},
      {"svg file with gradient end", image([](IconLayer& l) {
         l.sourceFilename = "Logo.SVG";
         l.gradientEnd = RGBAColor{0, 0, 0, 1};
       }),
       SVGFillMode::gradient, true},
      {"png file", image([](IconLayer& l) { l.sourceFilename = "Logo.png"; }),
       SVGFillMode::original, false},
      {"svg type", image([](IconLayer& l) { l.sourceUTI = "public.SVG-image"; }), SVGFillMode::tint,
       false},
      {"explicit mode wins", image([](IconLayer& l) {
         // Without the explicit mode these same fields would give gradient, as in the second case.
         l.sourceFilename = "Logo.svg";
         l.gradientEnd = RGBAColor{0, 0, 0, 1};
         l.svgFillMode = SVGFillMode::original;
       }),
       SVGFillMode::original, false},
      {"image ignores gradientEnabled", image([](IconLayer& l) {
         // Both fields would give a shape a gradient, but an image doesn't consult them.
         l.gradientEnabled = true;
         l.gradient = IconGradient::makeDefault();
       }),
       SVGFillMode::original, false},
      {"shape with gradient switched off", shape([](IconLayer& l) {
         // The switch outranks the gradient, which stays stored on the layer while it is off.
         l.gradientEnabled = false;
         l.gradient = IconGradient::makeDefault();
       }),
       SVGFillMode::original, false},
      {"shape with gradient", shape([](IconLayer& l) { l.gradient = IconGradient::makeDefault(); }),
       SVGFillMode::original, true},
      {"shape with gradient end", shape([](IconLayer& l) { l.gradientEnd = RGBAColor{}; }),
       SVGFillMode::gradient, true},
      {"plain shape", shape([](IconLayer&) {}), SVGFillMode::original, false},
      {"shape switched on without gradient", shape([](IconLayer& l) { l.gradientEnabled = true; }),
       SVGFillMode::original, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.layer.effectiveSVGFillMode(), c.mode) << c.what;
    EXPECT_EQ(c.layer.usesGradientFill(), c.gradient) << c.what;
  }
}
