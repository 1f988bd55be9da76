/*
 * Helpers for building edits: comparing states and finding layers by identifier.
 */
#include "layers/LayerEdit.h"

namespace pictova {

LayerEdit editBetween(const IconProject& project, const LayerSelection& selection, IconProject next,
                      LayerSelection nextSelection) {
  LayerEdit edit;
  if (next != project) edit.project = std::move(next);
  if (nextSelection != selection) edit.selection = std::move(nextSelection);
  return edit;
}

std::optional<std::size_t> layerIndex(const SharedList<IconLayer>& layers, const Uuid& id) {
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (layers[i].id == id) return i;
  return std::nullopt;
}

std::optional<Uuid> fallbackPrimary(const IconProject& project, const std::set<Uuid>& ids) {
  // Layers are stored bottom first, so walking backwards meets the topmost match first.
  for (auto layer = project.layers.rbegin(); layer != project.layers.rend(); ++layer)
    if (ids.contains(layer->id)) return layer->id;
  if (ids.empty()) return std::nullopt;
  // The set is sorted by identifier, so this is the smallest one, not the one selected first.
  return *ids.begin();
}

}  // namespace pictova
