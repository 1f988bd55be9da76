/*
 * Answers questions about the layer list, which runs bottom first, for selection and drawing. An
 * empty isolation set means that no isolation is on, not that every layer is hidden.
 */
#include "canvas/LayerStack.h"

#include <algorithm>

namespace pictova {

std::optional<Uuid> topmostLayerID(const SharedList<IconLayer>& layers,
                                   const std::function<bool(const Uuid&)>& test) {
  // Walks from the end, so with A, B, C bottom first and a test that A and B pass, B is returned.
  for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer)
    if (test(layer->id)) return layer->id;
  return std::nullopt;
}

std::vector<std::pair<Uuid, LayerTransform>> shownLayerTransforms(
    const SharedList<IconLayer>& layers, const std::set<Uuid>& isolatedLayerIDs) {
  std::vector<std::pair<Uuid, LayerTransform>> shown;
  for (const IconLayer& layer : layers) {
    if (!layer.isVisible) continue;
    if (!isolatedLayerIDs.empty() && !isolatedLayerIDs.contains(layer.id)) continue;
    shown.emplace_back(layer.id, layer.transform);
  }
  return shown;
}

TransformTable shownTransformTable(const SharedList<IconLayer>& layers,
                                   const std::set<Uuid>& isolatedLayerIDs) {
  // Built from the list above, so that a marquee can hit just the layers shown.
  auto shown = shownLayerTransforms(layers, isolatedLayerIDs);
  return TransformTable(shown.begin(), shown.end());
}

IconProject isolationFiltered(const IconProject& project, const std::set<Uuid>& isolatedLayerIDs) {
  IconProject filtered = project;
  if (isolatedLayerIDs.empty()) return filtered;
  // Only the layers it hides get copies of their own.
  filtered.layers.editWhere(
      [&](const IconLayer& layer) {
        // Layers already hidden fail the test and stay shared with `project`, as do the isolated
        // ones.
        return layer.isVisible && !isolatedLayerIDs.contains(layer.id);
      },
      [](IconLayer& layer) { layer.isVisible = false; });
  return filtered;
}

bool hasVisibleMaskedLayer(const SharedList<IconLayer>& layers) {
  return std::any_of(layers.begin(), layers.end(), [](const IconLayer& layer) {
    // A hidden layer's mask does not count, as that layer draws nothing.
    return layer.isVisible && layer.maskLayerID.has_value();
  });
}

std::set<Uuid> layerIDsInGroup(const SharedList<IconLayer>& layers, const Uuid& groupID) {
  std::set<Uuid> ids;
  for (const IconLayer& layer : layers)
    if (layer.groupID == groupID) ids.insert(layer.id);
  return ids;
}

}  // namespace pictova
