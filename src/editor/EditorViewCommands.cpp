// The operations the menus and the toolbar call, and the value the window's
// menus act on.
#include <algorithm>

#include "editor/EditorView.h"

namespace pictova {

// Gives the one layer whose gradient can be edited now, worked out afresh from the selection and
// the displayed project. Toggling, syncing and the menu state all rest on this answer, so a
// condition added here applies to all three.
std::optional<Uuid> EditorView::gradientEditingTarget() const {
  if (state_.selectedLayerIDs.size() != 1) return std::nullopt;
  const Uuid& id = *state_.selectedLayerIDs.begin();
  // The primary layer must be the selected one; an unset primary also differs from id and ends
  // here.
  if (state_.selectedLayerID != id) return std::nullopt;
  const IconProject displayed = displayedProject();
  auto layer = std::find_if(displayed.layers.begin(), displayed.layers.end(),
                            [&](const IconLayer& candidate) { return candidate.id == id; });
  if (layer == displayed.layers.end()) return std::nullopt;
  if (!layer->isVisible || layer->isLocked || !layer->usesGradientFill() || !layer->gradient)
    return std::nullopt;
  return id;
}

// While A is edited and B is the target, this switches to B; a second call turns editing off.
// Without a target the result is off in either branch.
void EditorView::toggleGradientEditing() {
  std::optional<Uuid> target = gradientEditingTarget();
  changeState([&](EditorState& state) {
    state.gradientEditingLayerID = state.gradientEditingLayerID == target ? std::nullopt : target;
  });
}

// Ends gradient editing once the edited layer no longer qualifies, for instance after it was
// locked, hidden or deselected. It never starts editing or moves it to another layer.
void EditorView::syncGradientEditing() {
  if (!state_.gradientEditingLayerID) return;
  if (gradientEditingTarget() == state_.gradientEditingLayerID) return;
  changeState([](EditorState& state) { state.gradientEditingLayerID.reset(); });
}

void EditorView::zoomIn() {
  changeState([](EditorState& state) {
    state.zoom = std::min(state.zoom + EditorState::zoomStep, EditorState::maximumZoom);
  });
}

// Writes go through changeState like the zoom commands. Both functions capture this, so the
// binding must not outlive the editor.
Binding<double> EditorView::zoomBinding() {
  return {[this] { return state_.zoom; },
          [this](const double& zoom) {
            changeState([&](EditorState& state) {
              state.zoom = std::clamp(zoom, EditorState::minimumZoom, EditorState::maximumZoom);
            });
          }};
}

void EditorView::zoomOut() {
  changeState([](EditorState& state) {
    state.zoom = std::max(state.zoom - EditorState::zoomStep, EditorState::minimumZoom);
  });
}

// The signal follows the zoom change, so a receiver reads 1.0, and it is sent even if the zoom was
// 1.0 before.
void EditorView::fitCanvas() {
  changeState([](EditorState& state) { state.zoom = 1.0; });
  emit canvasFitted();
}

void EditorView::selectAllLayers() {
  std::set<Uuid> selected;
  std::optional<Uuid> topmost;
  for (const auto& layer : displayedProject().layers) {
    if (!layer.isVisible) continue;
    // An empty isolation set means no isolation, not that nothing may be selected. Locked layers
    // are selected too; the operations skip them.
    if (!state_.isolatedLayerIDs.empty() && !state_.isolatedLayerIDs.contains(layer.id)) continue;
    selected.insert(layer.id);
    topmost = layer.id;
  }
  setSelection(std::move(selected), topmost);
}

// Gradient editing and selection end in one change, whereas handleEscape needs a second call to
// clear the selection.
void EditorView::deselectAllLayers() {
  changeState([](EditorState& state) {
    state.gradientEditingLayerID.reset();
    state.selectedLayerIDs.clear();
    state.selectedLayerID.reset();
  });
}

void EditorView::toggleProjectFlag(bool IconProject::*flag) {
  // Grid and safe area belong to the project as a whole, whatever is shown.
  IconProject project = document_.get();
  // The member pointer picks the flag, so one function serves both grid and safe area. Unlike
  // toggleStateFlag, this changes the document and not just the window's state.
  project.*flag = !(project.*flag);
  writeDocument(project);
}

void EditorView::toggleStateFlag(bool EditorState::*flag) {
  changeState([flag](EditorState& state) { state.*flag = !(state.*flag); });
}

// The functions act on the editor at the time they are called, but the flags and names below are
// copied now and go stale with the next change. The functions capture this and must not be called
// after the editor is gone.
EditorCommandActions EditorView::commandActions() {
  EditorCommandActions actions;
  actions.addLayer = [this](LayerKind kind) { addLayer(kind); };
  // Only raises the flag for the importer; no file is read here.
  actions.importArtwork = [this] {
    changeState([](EditorState& state) { state.showingImporter = true; });
  };
  actions.showColorLibrary = [this] { showColorLibrary(); };
  actions.toggleGrid = [this] { toggleProjectFlag(&IconProject::showGrid); };
  actions.toggleSafeArea = [this] { toggleProjectFlag(&IconProject::showSafeArea); };
  actions.validate = [this] { toggleStateFlag(&EditorState::showingValidation); };
  actions.togglePreviews = [this] { toggleStateFlag(&EditorState::showPreviews); };
  actions.toggleInspector = [this] { toggleStateFlag(&EditorState::showInspector); };
  actions.toggleSidebar = [this] { toggleStateFlag(&EditorState::showSidebar); };
  actions.zoomIn = [this] { zoomIn(); };
  actions.zoomOut = [this] { zoomOut(); };
  actions.fitCanvas = [this] { fitCanvas(); };
  actions.exportProject = [this] {
    changeState([](EditorState& state) { state.showingExporter = true; });
  };
  actions.copyLayers = [this] { return copyLayers(); };
  actions.pasteLayers = [this] { return pasteLayers(); };
  actions.duplicateLayers = [this] { return duplicateLayers(); };
  actions.cutLayers = [this] { return cutLayers(); };
  actions.selectAllLayers = [this] { selectAllLayers(); };
  actions.deselectAllLayers = [this] { deselectAllLayers(); };
  actions.toggleGradientEditing = [this] { toggleGradientEditing(); };
  actions.undo = [this] { undo(); };
  actions.redo = [this] { redo(); };

  const IconProject project = document_.get();
  const std::optional<Uuid> target = gradientEditingTarget();
  const QUndoStack& stack = undo_->undoStack();
  actions.hasLayerSelection = state_.hasLayerSelection();
  actions.canEditGradient = target.has_value();
  actions.isGridVisible = project.showGrid;
  actions.isSafeAreaVisible = project.showSafeArea;
  // The first test matters: with no gradient being edited and no target, two empty optionals would
  // compare equal and the menu would show editing as on.
  actions.isGradientEditing =
      state_.gradientEditingLayerID && state_.gradientEditingLayerID == target;
  actions.arePreviewsVisible = state_.showPreviews;
  actions.isInspectorVisible = state_.showInspector;
  actions.isSidebarVisible = state_.showSidebar;
  // The limits match the clamping in zoomIn and zoomOut, so a command is offered only while it can
  // still change the zoom.
  actions.canZoomIn = state_.zoom < EditorState::maximumZoom;
  actions.canZoomOut = state_.zoom > EditorState::minimumZoom;
  actions.canUndo = stack.canUndo();
  actions.canRedo = stack.canRedo();
  actions.undoActionName = stack.undoText().toStdString();
  actions.redoActionName = stack.redoText().toStdString();
  return actions;
}

}  // namespace pictova
