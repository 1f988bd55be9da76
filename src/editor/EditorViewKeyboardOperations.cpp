// What the plain keys do to the selection: Delete removes it, the arrows
// nudge it, Escape ends gradient editing and then clears it.
#include "canvas/CanvasInteractionMath.h"
#include "editor/EditorView.h"

namespace pictova {

std::set<Uuid> EditorView::targetedLayerIDs() const {
  if (!state_.selectedLayerIDs.empty()) return state_.selectedLayerIDs;
  if (state_.selectedLayerID) return {*state_.selectedLayerID};
  return {};
}

void EditorView::deleteSelection() {
  IconProject project = displayedProject();
  if (state_.selectedLayerIDs.size() < 2) {
    // The primary layer alone; the layer above it takes its place in the selection.
    auto [layers, next] =
        CanvasInteractionMath::removeLayerUnlessLocked(project.layers, state_.selectedLayerID);
    if (layers == project.layers) return;
    applyLayerRemoval(std::move(project), std::move(layers), next);
    return;
  }
  std::set<Uuid> removable;
  for (const auto& layer : project.layers)
    if (state_.selectedLayerIDs.contains(layer.id) && !layer.isLocked) removable.insert(layer.id);
  if (removable.empty()) return;
  removeLayers(std::move(project), removable);
}

void EditorView::nudgeSelection(LayerNudgeDirection direction, double step) {
  IconProject project = displayedProject();
  const std::set<Uuid> moving = targetedLayerIDs();
  for (auto& layer : project.layers) {
    if (!moving.contains(layer.id) || layer.isLocked) continue;
    switch (direction) {
      case LayerNudgeDirection::left:
        layer.transform.x -= step;
        break;
      case LayerNudgeDirection::right:
        layer.transform.x += step;
        break;
      case LayerNudgeDirection::up:
        layer.transform.y += step;
        break;
      case LayerNudgeDirection::down:
        layer.transform.y -= step;
        break;
    }
  }
  setDisplayedProject(project);
}

void EditorView::handleEscape() {
  changeState([](EditorState& state) {
    if (state.gradientEditingLayerID) {
      state.gradientEditingLayerID.reset();
      return;
    }
    state.selectedLayerIDs.clear();
    state.selectedLayerID.reset();
  });
}

}  // namespace pictova
