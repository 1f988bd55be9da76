#include <gtest/gtest.h>

#include "model/LayerStyleEdit.h"

using namespace pictova;

namespace {

struct StyledProject {
  IconProject project;
  LayerStylePreset preset;
  Uuid groupID;

  StyledProject() {
    preset.name = "Lifted";
    preset.shadowOpacity = 0.5;
    preset.shadowRadius = 12;
    project.layerStyles = {preset};
    LayerGroup group;
    group.stylePresetID = preset.id;
    groupID = group.id;
    project.groups = {group};
    // Styled through "Apply Style to Group": its own reference and the values.
    IconLayer applied = IconLayer{}.applyingStylePreset(preset);
    applied.groupID = groupID;
    // Joined the group later: follows the group's preset at render time only.
    IconLayer follower;
    follower.groupID = groupID;
    IconLayer loose = IconLayer{}.applyingStylePreset(preset);
    project.layers = {applied, follower, loose};
  }
  IconLayer& applied() { return project.layers[0]; }
  IconLayer& follower() { return project.layers[1]; }
  IconLayer& loose() { return project.layers[2]; }
};

}  // namespace

TEST(LayerStyleEdit, EditsThatKeepTheStyleValuesKeepThePreset) {
  StyledProject s;
  IconLayer edited = s.loose();
  edited.opacity = 0.4;
  edited.transform.x = 100;
  edited.blurRadius = 3;  // effects no preset sets
  ASSERT_TRUE(storeLayerEdit(s.project, edited));
  EXPECT_EQ(s.loose(), edited);
  EXPECT_EQ(s.loose().stylePresetID, s.preset.id);
}

TEST(LayerStyleEdit, EditingAPresetValueDetachesTheLayerAndKeepsTheEdit) {
  // Every field a preset sets counts as an edit of the style.
  const std::vector<void (*)(IconLayer&)> edits = {
      [](IconLayer& l) { l.shadowOpacity = 0.8; },
      [](IconLayer& l) {
        l.shadowColor = RGBAColor{1, 0, 0, 1};
      },
      [](IconLayer& l) { l.shadowOffsetY = 30; },
      [](IconLayer& l) { l.strokeWidth = 2; },
      [](IconLayer& l) { l.glassEnabled = true; },
      [](IconLayer& l) { l.glassLightAngle = 90; },
  };
  for (std::size_t i = 0; i < edits.size(); ++i) {
    SCOPED_TRACE(i);
    StyledProject s;
    IconLayer edited = s.loose();
    edits[i](edited);
    ASSERT_TRUE(storeLayerEdit(s.project, edited));
    IconLayer expected = edited;
    expected.stylePresetID.reset();
    EXPECT_EQ(s.loose(), expected);
  }
}

TEST(LayerStyleEdit, ApplyingAPresetIsNoDetachingEdit) {
  StyledProject s;
  LayerStylePreset other;
  other.shadowOpacity = 0.1;
  s.project.layerStyles.push_back(other);
  const IconLayer restyled = s.loose().applyingStylePreset(other);
  ASSERT_TRUE(storeLayerEdit(s.project, restyled));
  EXPECT_EQ(s.loose(), restyled);
}

TEST(LayerStyleEdit, DetachingAGroupedLayerLeavesTheOtherMembersLookingTheSame) {
  StyledProject s;
  IconLayer edited = s.applied();
  edited.shadowOffsetX = 20;
  ASSERT_TRUE(storeLayerEdit(s.project, edited));
  EXPECT_FALSE(s.applied().stylePresetID);
  EXPECT_EQ(s.applied().shadowOffsetX, 20);
  // The group's preset would have applied to the detached layer again.
  EXPECT_FALSE(s.project.groups[0].stylePresetID);
  // The member that followed the group now names the preset itself.
  EXPECT_EQ(s.follower().stylePresetID, s.preset.id);
  EXPECT_EQ(s.loose().stylePresetID, s.preset.id);
}

TEST(LayerStyleEdit, AMissingLayerIsNotWritten) {
  StyledProject s;
  const IconProject before = s.project;
  EXPECT_FALSE(storeLayerEdit(s.project, IconLayer{}));
  EXPECT_EQ(s.project, before);
}
