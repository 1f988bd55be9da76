/*
 * Works out selection, gradient editing and zoom on a plain value, reading the project it is
 * handed and keeping no reference to it. Layers are remembered by id, so keepExistingLayers() has
 * to run after the project changes to drop ids that no longer match. The gradient editing id
 * counts only while gradientEditingTarget() gives the same id: hiding or locking the layer, or
 * selecting another, suspends the editing without clearing it.
 */
#include "app/PlaceholderEditorState.h"

#include <algorithm>

namespace pictova {

namespace {

const IconLayer* findLayer(const IconProject& project, const Uuid& id) {
  for (const auto& layer : project.layers)
    if (layer.id == id) return &layer;
  return nullptr;
}

}  // namespace

std::optional<Uuid> PlaceholderEditorState::gradientEditingTarget(
    const IconProject& project) const {
  // The list and the primary selection must agree on one layer; with two selected there is no
  // target.
  if (selectedLayerIDs.size() != 1 || selectedLayerID != selectedLayerIDs.front())
    return std::nullopt;
  const IconLayer* layer = findLayer(project, selectedLayerIDs.front());
  if (!layer || !layer->isVisible || layer->isLocked || !layer->usesGradientFill() ||
      !layer->gradient)
    return std::nullopt;
  return layer->id;
}

bool PlaceholderEditorState::isGradientEditing(const IconProject& project) const {
  // The first test is needed because two empty optionals compare equal, which would report editing
  // with nothing selected.
  return gradientEditingLayerID && gradientEditingLayerID == gradientEditingTarget(project);
}

void PlaceholderEditorState::toggleGradientEditing(const IconProject& project) {
  std::optional<Uuid> target = gradientEditingTarget(project);
  // With A being edited, toggling ends it if A is the target, moves it to B if B is, and clears it
  // if there is no target.
  gradientEditingLayerID = gradientEditingLayerID == target ? std::nullopt : target;
}

void PlaceholderEditorState::select(const Uuid& layerID) {
  selectedLayerIDs = {layerID};
  selectedLayerID = layerID;
}

void PlaceholderEditorState::selectAll(const IconProject& project) {
  selectedLayerIDs.clear();
  for (const auto& layer : project.layers)
    if (layer.isVisible) selectedLayerIDs.push_back(layer.id);
  // The last visible layer in project order becomes primary: with A, a hidden B and C, the
  // selection is A and C, and C is primary.
  selectedLayerID =
      selectedLayerIDs.empty() ? std::nullopt : std::optional<Uuid>(selectedLayerIDs.back());
}

void PlaceholderEditorState::deselectAll() {
  // Unlike select(), this ends gradient editing for good, so selecting the layer again does not
  // resume it.
  gradientEditingLayerID.reset();
  selectedLayerIDs.clear();
  selectedLayerID.reset();
}

void PlaceholderEditorState::keepExistingLayers(const IconProject& project) {
  // The list is pruned first so that the fallback below picks a surviving layer. With A, B and C
  // selected and B primary, removing B makes C primary.
  std::erase_if(selectedLayerIDs, [&](const Uuid& id) { return !findLayer(project, id); });
  if (selectedLayerID && !findLayer(project, *selectedLayerID))
    selectedLayerID =
        selectedLayerIDs.empty() ? std::nullopt : std::optional<Uuid>(selectedLayerIDs.back());
  if (gradientEditingLayerID && !findLayer(project, *gradientEditingLayerID))
    gradientEditingLayerID.reset();
}

// Clamping keeps the zoom within its limits even when the command runs at the maximum.
void PlaceholderEditorState::zoomIn() { zoom = std::min(zoom + zoomStep, maximumZoom); }

void PlaceholderEditorState::zoomOut() { zoom = std::max(zoom - zoomStep, minimumZoom); }

}  // namespace pictova
