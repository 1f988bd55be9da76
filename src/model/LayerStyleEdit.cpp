/*
 * Replaces one project layer with its edited copy and, when the edit changes a style value under
 * an unchanged preset reference, cuts the layer loose from its preset. The old layer is compared
 * first, then overwritten, and the group's reference is settled last.
 */
#include "model/LayerStyleEdit.h"

#include <algorithm>
#include <tuple>

namespace pictova {
namespace {

auto styleValues(const IconLayer& layer) {
  // References, not copies, so the tuple must not outlive `layer`. A field added to the style
  // presets has to be added here too, or editing it would not detach the layer.
  return std::tie(layer.strokeColor, layer.strokeWidth, layer.shadowRadius, layer.shadowOpacity,
                  layer.shadowColor, layer.shadowOffsetX, layer.shadowOffsetY, layer.glassEnabled,
                  layer.glassTint, layer.glassOpacity, layer.glassRefraction, layer.glassSpecular,
                  layer.glassLightAngle);
}

// The group's preset would apply to the detached layer once it has none of its
// own: the group's other followers take the reference themselves.
void detachGroupPreset(IconProject& project, const Uuid& groupID, const Uuid& detachedID) {
  const SharedList<LayerGroup>& groups = project.groups;
  auto group = std::find_if(groups.begin(), groups.end(),
                            [&](const LayerGroup& g) { return g.id == groupID; });
  if (group == groups.end() || !group->stylePresetID) return;
  const std::optional<Uuid> preset = group->stylePresetID;
  const SharedList<IconLayer>& layers = project.layers;
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i].groupID == groupID && !layers[i].stylePresetID && layers[i].id != detachedID)
      project.layers[i].stylePresetID = preset;
  project.groups[std::size_t(group - groups.begin())].stylePresetID.reset();
}

}  // namespace

bool hasSameStyleValues(const IconLayer& a, const IconLayer& b) {
  return styleValues(a) == styleValues(b);
}

bool storeLayerEdit(IconProject& project, const IconLayer& edited) {
  const SharedList<IconLayer>& layers = project.layers;
  auto found = std::find_if(layers.begin(), layers.end(),
                            [&](const IconLayer& layer) { return layer.id == edited.id; });
  if (found == layers.end()) return false;
  // Decided before the store below overwrites the old values. Changing strokeWidth from 2 to 3
  // under the same preset detaches; naming another preset in the same edit does not. Two absent
  // references count as equal, so a layer that only follows its group's preset is detached too.
  const bool detaches =
      edited.stylePresetID == found->stylePresetID && !hasSameStyleValues(edited, *found);
  IconLayer& stored = project.layers[std::size_t(found - layers.begin())];
  stored = edited;
  if (!detaches) return true;
  stored.stylePresetID.reset();
  if (stored.groupID) detachGroupPreset(project, *stored.groupID, stored.id);
  return true;
}

}  // namespace pictova
