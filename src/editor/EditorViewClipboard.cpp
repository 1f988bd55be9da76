// Copy, cut, paste and duplicate of layers, within a window and between windows.
#include <QGuiApplication>

#include "editor/EditorView.h"
#include "editor/LayerClipboard.h"
#include "model/FileError.h"
#include "model/LocalizedText.h"
#include "model/SizeLimit.h"

namespace pictova {

namespace {

// Copies appear 24 units right of and below their sources (y grows upward).
constexpr double pasteOffsetX = 24;
constexpr double pasteOffsetY = -24;

}  // namespace

// Walking the project's list instead of the id set keeps the stacking order. Targeted ids that the
// displayed project doesn't hold drop out, and when none is left the result is empty.
std::optional<LayerClipboardPayload> EditorView::selectionClipboardPayload() const {
  const IconProject project = displayedProject();
  const std::set<Uuid> ids = targetedLayerIDs();
  LayerClipboardPayload payload;
  std::set<Uuid> groupIDs;
  for (const auto& layer : project.layers) {
    if (!ids.contains(layer.id)) continue;
    payload.layers.push_back(layer);
    if (layer.groupID) groupIDs.insert(*layer.groupID);
  }
  if (payload.layers.empty()) return std::nullopt;
  // erase returns 1 only while the id is still wanted, so each needed group goes in once, in the
  // project's order.
  for (const auto& group : project.groups)
    if (groupIDs.erase(group.id)) payload.groups.push_back(group);
  return payload;
}

bool EditorView::insertCopies(const SharedList<IconLayer>& layers,
                              const SharedList<LayerGroup>& groups, double dx, double dy) {
  IconProject project = displayedProject();
  // Checked before anything is copied, so a refusal leaves the project and the selection as they
  // were; the error is already set by then.
  if (!admitsLayers(layers, project.layers.size())) return false;
  auto [copies, groupCopies] = IconProject::duplicateLayers(layers, groups, dx, dy);
  LayerClipboard::dropCyclicMasks(copies);
  std::set<Uuid> ids;
  for (const auto& copy : copies) ids.insert(copy.id);
  // Later in the list means higher on the canvas, so the last copy becomes primary.
  const std::optional<Uuid> topmost =
      copies.empty() ? std::nullopt : std::optional(copies.back().id);
  project.groups.insert(project.groups.end(), groupCopies.begin(), groupCopies.end());
  project.layers.insert(project.layers.end(), copies.begin(), copies.end());
  // Groups and layers go in with a single write. The selection follows it, because the copies' ids
  // exist in the document only from here on.
  setDisplayedProject(project);
  setSelection(std::move(ids), topmost);
  return true;
}

bool EditorView::copyLayers() {
  const std::optional<LayerClipboardPayload> payload = selectionClipboardPayload();
  return payload && LayerClipboard::write(*payload, *QGuiApplication::clipboard());
}

bool EditorView::cutLayers() {
  const std::set<Uuid> ids = targetedLayerIDs();
  IconProject project = displayedProject();
  std::set<Uuid> unlocked;
  for (const auto& layer : project.layers)
    if (ids.contains(layer.id) && !layer.isLocked) unlocked.insert(layer.id);
  // Nothing is removed unless the copy succeeded, and a selection of locked layers alone leaves
  // the clipboard untouched. With A locked and B unlocked, both are copied but only B goes.
  if (unlocked.empty() || !copyLayers()) return false;
  // Exactly the copied unlocked layers go. A single primary layer goes the
  // way Delete takes it, so the layer above it becomes the selection.
  if (ids.size() >= 2 || state_.selectedLayerID == *ids.begin())
    deleteSelection();
  else
    removeLayers(std::move(project), unlocked);
  return true;
}

bool EditorView::pasteLayers() {
  std::optional<LayerClipboardPayload> payload;
  try {
    payload = LayerClipboard::read(*QGuiApplication::clipboard());
  } catch (const FileError&) {
    refuseAddingLayers();
    return false;
  }
  return payload && insertCopies(payload->layers, payload->groups, pasteOffsetX, pasteOffsetY);
}

// The payload is passed straight on, so duplicating leaves the clipboard's content alone.
bool EditorView::duplicateLayers() {
  const std::optional<LayerClipboardPayload> payload = selectionClipboardPayload();
  return payload && insertCopies(payload->layers, payload->groups, pasteOffsetX, pasteOffsetY);
}

bool EditorView::admitsLayers(const SharedList<IconLayer>& added, std::size_t besides) {
  if (layersWithinLimits(added, besides)) return true;
  refuseAddingLayers();
  return false;
}

void EditorView::refuseAddingLayers() {
  changeState([](EditorState& state) {
    // The shift by 10 divides the byte limit by 1024 for the message; 2048 bytes would read as 2
    // KB.
    state.addLayersError =
        localizedFormat("A design holds at most %@ layers, and a text layer at most %@ KB of text.",
                        {std::to_string(maxDesignLayers), std::to_string(maxLayerTextBytes >> 10)});
  });
}

void EditorView::dismissAddLayersError() {
  changeState([](EditorState& state) { state.addLayersError.reset(); });
}

}  // namespace pictova
