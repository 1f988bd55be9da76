#include "model/LayerStyleEdit.h"

#include <algorithm>
#include <tuple>

namespace pictova {
namespace {

auto styleValues(const IconLayer& layer) {
  return std::tie(layer.strokeColor, layer.strokeWidth, layer.shadowRadius, layer.shadowOpacity,
                  layer.shadowColor, layer.shadowOffsetX, layer.shadowOffsetY, layer.glassEnabled,
                  layer.glassTint, layer.glassOpacity, layer.glassRefraction, layer.glassSpecular,
                  layer.glassLightAngle);
}

// The group's preset would apply to the detached layer once it has none of its
// own: the group's other followers take the reference themselves.
void detachGroupPreset(IconProject& project, const Uuid& groupID, const Uuid& detachedID) {
  auto group = std::find_if(project.groups.begin(), project.groups.end(),
                            [&](const LayerGroup& g) { return g.id == groupID; });
  if (group == project.groups.end() || !group->stylePresetID) return;
  for (auto& member : project.layers)
    if (member.groupID == groupID && !member.stylePresetID && member.id != detachedID)
      member.stylePresetID = group->stylePresetID;
  group->stylePresetID.reset();
}

}  // namespace

bool hasSameStyleValues(const IconLayer& a, const IconLayer& b) {
  return styleValues(a) == styleValues(b);
}

bool storeLayerEdit(IconProject& project, const IconLayer& edited) {
  auto stored = std::find_if(project.layers.begin(), project.layers.end(),
                             [&](const IconLayer& layer) { return layer.id == edited.id; });
  if (stored == project.layers.end()) return false;
  const bool detaches =
      edited.stylePresetID == stored->stylePresetID && !hasSameStyleValues(edited, *stored);
  *stored = edited;
  if (!detaches) return true;
  stored->stylePresetID.reset();
  if (stored->groupID) detachGroupPreset(project, *stored->groupID, stored->id);
  return true;
}

}  // namespace pictova
