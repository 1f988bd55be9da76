/*
 * Tests the functions that turn a layer's look into a preset, put a preset on a whole group, and
 * present shadow opacity as an on/off switch. They work on plain model values, so each test builds
 * its layers or numbers, calls the function and compares fields, with no widgets involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "inspector/EffectBindings.h"
#include "inspector/LayerStyleActions.h"

namespace pictova {
namespace {

// The number is the count of existing presets plus one: with 41 in the list the next is "Style
// 42".
TEST(LayerStyleActions, NewPresetsAreNamedAfterTheirPlaceInTheList) {
  const std::vector<std::pair<std::size_t, std::string>> cases = {
      {0, "Style 1"}, {1, "Style 2"}, {2, "Style 3"}, {41, "Style 42"}};
  for (const auto& [count, name] : cases) EXPECT_EQ(layerStyleFrom(IconLayer{}, count).name, name);
}

TEST(LayerStyleActions, APresetCopiesTheStrokeShadowAndGlassAsTheyAre) {
  IconLayer layer;
  // Some optional values are set and others left empty on purpose, since a preset has to carry
  // over the absence of a value as well.
  layer.strokeColor = RGBAColor{1, 0, 0, 1};
  layer.shadowRadius = 9;
  layer.shadowOpacity = 0.4;
  layer.shadowOffsetY = 12;
  layer.glassEnabled = true;
  layer.glassLightAngle = 45;
  layer.glowEnabled = true;  // not a preset value
  const LayerStylePreset preset = layerStyleFrom(layer, 0);
  EXPECT_EQ(preset.strokeColor, layer.strokeColor);
  EXPECT_FALSE(preset.strokeWidth);  // absent stays absent
  EXPECT_EQ(preset.shadowRadius, 9);
  EXPECT_EQ(preset.shadowOpacity, 0.4);
  EXPECT_FALSE(preset.shadowColor);
  EXPECT_FALSE(preset.shadowOffsetX);
  EXPECT_EQ(preset.shadowOffsetY, 12);
  EXPECT_EQ(preset.glassEnabled, true);
  EXPECT_FALSE(preset.glassTint);
  EXPECT_EQ(preset.glassLightAngle, 45);
  // Applying it gives the layer back its own style.
  IconLayer restyled = IconLayer{}.applyingStylePreset(preset);
  EXPECT_EQ(restyled.shadowOffsetY, 12);
  EXPECT_EQ(restyled.glassLightAngle, 45);
}

TEST(LayerStyleActions, ApplyingToAGroupRestylesItsLayersOnly) {
  LayerStylePreset preset;
  preset.strokeWidth = 5;
  IconProject project;
  LayerGroup group;
  project.groups = {LayerGroup{}, group};
  IconLayer member;
  member.groupID = group.id;
  member.shadowOpacity = 0.9;
  IconLayer other;
  other.groupID = project.groups[0].id;
  IconLayer loose;
  project.layers = {member, other, loose, member};
  // The copied member gets an id of its own, so the group has two distinct layers, at indexes 0
  // and 3.
  project.layers[3].id = Uuid::generate();

  applyStyleToGroup(project, preset, group.id);
  EXPECT_EQ(project.groups[1].stylePresetID, preset.id);
  EXPECT_FALSE(project.groups[0].stylePresetID);
  for (int i : {0, 3}) {
    EXPECT_EQ(project.layers[i].strokeWidth, 5);
    // Values the preset lacks are reset and not kept: the member's opacity of 0.9 becomes 0.
    EXPECT_EQ(project.layers[i].shadowOpacity, 0);  // the preset has no shadow
    EXPECT_EQ(project.layers[i].shadowRadius, 16);
    EXPECT_EQ(project.layers[i].stylePresetID, preset.id);
  }
  // Comparing whole layers shows that no field changed in the other group's layer or in the
  // ungrouped one.
  EXPECT_EQ(project.layers[1], other);
  EXPECT_EQ(project.layers[2], loose);

  // Without the group itself the layers that carry its id are still restyled.
  project.groups.clear();
  LayerStylePreset second;
  applyStyleToGroup(project, second, group.id);
  EXPECT_EQ(project.layers[0].stylePresetID, second.id);
}

TEST(LayerStyleActions, TheShadowToggleWritesOnlyTheOpacity) {
  double opacity = 0;
  // The binding refers to the local variable, so the direct assignment of 0.01 below is seen by
  // shadow() without a new binding.
  auto shadow = shadowEnabledBinding(Binding<double>::of(opacity));
  EXPECT_FALSE(shadow());
  shadow.set(true);
  EXPECT_EQ(opacity, 0.3);
  EXPECT_TRUE(shadow());
  shadow.set(false);
  EXPECT_EQ(opacity, 0);
  // Any opacity above 0 counts as on, not just the 0.3 that switching on writes.
  opacity = 0.01;
  EXPECT_TRUE(shadow());
}

}  // namespace
}  // namespace pictova
