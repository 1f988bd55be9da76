/*
 * Works out where a dropped layer or file goes in a stack stored bottom first, so the row above in
 * the list has the higher index.
 */
#include "layers/LayerReorder.h"

namespace pictova {

bool acceptsDrop(const std::optional<Uuid>& draggedLayerID, const Uuid& targetID) {
  return draggedLayerID && *draggedLayerID != targetID;
}

std::optional<LayerDropIndicator> dropIndicator(const std::optional<Uuid>& draggedLayerID,
                                                const Uuid& targetID, double y) {
  if (!acceptsDrop(draggedLayerID, targetID)) return std::nullopt;
  return LayerDropIndicator{.targetID = targetID, .dropAfter = y >= reorderDropThreshold};
}

SharedList<IconLayer> reorderLayers(const SharedList<IconLayer>& layers, const Uuid& moving,
                                     const Uuid& target, bool dropAfter) {
  if (moving == target) return layers;
  const auto from = layerIndex(layers, moving);
  auto to = layerIndex(layers, target);
  if (!from || !to) return layers;
  // Moved by position, never rebuilt by identifier: a repeated identifier can
  // neither drop nor double a layer.
  SharedList<IconLayer> result = layers;
  IconLayer layer = std::move(result[*from]);
  result.erase(result.begin() + static_cast<std::ptrdiff_t>(*from));
  // The erase moved everything above it down one. In [A, B, C], moving A to C takes the target
  // from 2 to 1: dropped above, A goes in at 2 for [B, C, A]; dropped below, at 1 for [B, A, C].
  if (*to > *from) --*to;
  const std::size_t insertion = dropAfter ? *to : *to + 1;
  result.insert(result.begin() + static_cast<std::ptrdiff_t>(insertion), std::move(layer));
  return result;
}

LayerEdit reorderDraggedLayer(const IconProject& project, const LayerSelection& selection,
                              const Uuid& dragged, const Uuid& target, bool dropAfter) {
  IconProject next = project;
  next.layers = reorderLayers(project.layers, dragged, target, dropAfter);
  // A drop can leave the order as it was, such as A dropped below B in [A, B]; the edit is then
  // empty and selects nothing.
  if (next.layers == project.layers) return {};
  return editBetween(project, selection, std::move(next), {.ids = {dragged}, .primary = dragged});
}

std::optional<std::size_t> fileDropInsertionIndex(const IconProject& project,
                                                  const Uuid& rowLayerID, double y) {
  const auto index = layerIndex(project.layers, rowLayerID);
  if (!index) return std::nullopt;
  // Inserting at index + 1 puts the files over the layer: on layer 2, y = 10 gives 3 and y = 30
  // gives 2.
  return y < fileDropThreshold ? *index + 1 : *index;
}

}  // namespace pictova
