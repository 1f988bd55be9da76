/*
 * Turns clicks and drag starts into a new selection and primary layer, read and written through
 * the bindings. Text editing is ended before the project is read, because a committing field may
 * still change it. Plain clicks and drags treat a group as one unit, while Shift and Command work
 * on single layers.
 */
#include "canvas/ArtboardSelection.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <algorithm>

#include "canvas/LayerStack.h"

namespace pictova {

namespace {

// The pointer leads into `project`, so callers keep their copy alive while they use it.
const IconLayer* findLayer(const IconProject& project, const Uuid& id) {
  auto found = std::find_if(project.layers.begin(), project.layers.end(),
                            [&](const IconLayer& layer) { return layer.id == id; });
  return found == project.layers.end() ? nullptr : &*found;
}

}  // namespace

void endTextEditing() {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return;
  if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) ||
      qobject_cast<QPlainTextEdit*>(focus) || qobject_cast<QAbstractSpinBox*>(focus))
    focus->clearFocus();
}

ArtboardSelection::ArtboardSelection(CanvasSelectionBindings bindings)
    : bindings_(std::move(bindings)) {}

void ArtboardSelection::write(const std::set<Uuid>& selection, const std::optional<Uuid>& primary) {
  bindings_.writeSelection(selection, primary);
}

void ArtboardSelection::select(const Uuid& layer, CanvasModifiers modifiers) {
  endTextEditing();
  const IconProject project = bindings_.project();
  std::set<Uuid> selection = bindings_.selection();
  const bool selected = selection.contains(layer);
  // Shift is tested first and wins when both keys are held; it only ever adds, and makes the layer
  // primary even if it was selected already.
  if (modifiers.shift) {
    selection.insert(layer);
    write(selection, layer);
  } else if (modifiers.command) {
    if (!selected) {
      selection.insert(layer);
      write(selection, layer);
      return;
    }
    selection.erase(layer);
    std::optional<Uuid> primary = bindings_.primarySelection();
    // Removing another layer leaves the primary alone. With A, B and C selected and B primary,
    // removing B passes that role to the topmost of A and C.
    if (primary == layer)
      primary =
          topmostLayerID(project.layers, [&](const Uuid& id) { return selection.contains(id); });
    write(selection, primary);
  } else {
    const IconLayer* clicked = findLayer(project, layer);
    if (clicked && clicked->groupID)
      write(layerIDsInGroup(project.layers, *clicked->groupID), layer);
    else
      write(selected ? selection : std::set<Uuid>{layer}, layer);
  }
}

std::set<Uuid> ArtboardSelection::dragSelection(const Uuid& layer,
                                                CanvasModifiers modifiers) const {
  std::set<Uuid> selection = bindings_.selection();
  // Checked before the modifiers, so a Command drag on a selected layer moves it instead of
  // deselecting it.
  if (selection.contains(layer)) return selection;
  if (modifiers.shift || modifiers.command) {
    selection.insert(layer);
    return selection;
  }
  const IconProject project = bindings_.project();
  const IconLayer* dragged = findLayer(project, layer);
  return dragged && dragged->groupID ? layerIDsInGroup(project.layers, *dragged->groupID)
                                     : std::set<Uuid>{layer};
}

void ArtboardSelection::prepareForDrag(const Uuid& layer, CanvasModifiers modifiers) {
  endTextEditing();
  write(dragSelection(layer, modifiers), layer);
}

void ArtboardSelection::clearSelectionOnBackgroundTap(CanvasModifiers modifiers) {
  // A missed click while extending a selection does not lose it.
  if (modifiers.shift || modifiers.command) return;
  write({}, std::nullopt);
}

}  // namespace pictova
