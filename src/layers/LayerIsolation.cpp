/*
 * Works out the isolated set in steps, row, group, then masks, and returns it with the matching
 * selection as one edit.
 */
#include "layers/LayerIsolation.h"

namespace pictova {

LayerEdit toggleIsolation(const IconProject& project, const LayerSelection& selection,
                          const std::set<Uuid>& isolation, const Uuid& rowLayerID) {
  LayerEdit edit;
  if (isolation.contains(rowLayerID)) {
    // A present but empty set ends the isolation; an absent one would leave it alone.
    edit.isolation.emplace();
    return edit;
  }
  const auto index = layerIndex(project.layers, rowLayerID);
  if (!index) return {};

  const auto& groupID = project.layers[*index].groupID;
  std::set<Uuid> isolated{rowLayerID};
  if (groupID)
    for (const auto& layer : project.layers)
      if (layer.groupID == groupID) isolated.insert(layer.id);
  // Collected apart so that masks of masks stay out: with A masked by B and B by C, isolating A
  // gives {A, B}.
  std::set<Uuid> masks;
  for (const auto& layer : project.layers)
    if (isolated.contains(layer.id) && layer.maskLayerID) masks.insert(*layer.maskLayerID);
  isolated.merge(masks);

  edit = editBetween(project, selection, project, {.ids = isolated, .primary = rowLayerID});
  if (isolated != isolation) edit.isolation = std::move(isolated);
  return edit;
}

}  // namespace pictova
