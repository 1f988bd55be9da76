/*
 * Both toggles run through one helper that takes the flag as a member pointer and returns a whole
 * changed project.
 */
#include "layers/LayerFlagToggles.h"

namespace pictova {

namespace {

LayerEdit toggling(const IconProject& project, const Uuid& rowLayerID, bool IconLayer::*flag) {
  const auto index = layerIndex(project.layers, rowLayerID);
  if (!index) return {};
  // The flip happens in a copy; the caller's project stays as it was until the edit is applied.
  IconProject next = project;
  IconLayer& layer = next.layers[*index];
  layer.*flag = !(layer.*flag);
  LayerEdit edit;
  edit.project = std::move(next);
  return edit;
}

}  // namespace

LayerEdit toggleLayerVisibility(const IconProject& project, const Uuid& rowLayerID) {
  return toggling(project, rowLayerID, &IconLayer::isVisible);
}

LayerEdit toggleLayerLock(const IconProject& project, const Uuid& rowLayerID) {
  return toggling(project, rowLayerID, &IconLayer::isLocked);
}

}  // namespace pictova
