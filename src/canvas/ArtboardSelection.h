#pragma once

#include "canvas/CanvasModifiers.h"
#include "canvas/CanvasSelectionBindings.h"

namespace pictova {

// What clicks and drag starts on the artboard's layers do to the selection.
// Only the selection bindings are written: the project never changes here.
class ArtboardSelection {
 public:
  explicit ArtboardSelection(CanvasSelectionBindings bindings);

  // A single click on a layer's frame.
  void select(const Uuid& layer, CanvasModifiers modifiers);
  // The first change of a move drag on a layer's frame, before anything moves:
  // a selected layer keeps the whole selection so that all of it is dragged.
  void prepareForDrag(const Uuid& layer, CanvasModifiers modifiers);
  // The selection that drag moves.
  std::set<Uuid> dragSelection(const Uuid& layer, CanvasModifiers modifiers) const;
  // A single click on empty canvas: clears the selection unless Shift or
  // Command is held.
  void clearSelectionOnBackgroundTap(CanvasModifiers modifiers);

 private:
  void write(const std::set<Uuid>& selection, const std::optional<Uuid>& primary);

  CanvasSelectionBindings bindings_;
};

// Ends the editing of a focused text field (an inspector value, say) so that
// it commits before a canvas click changes what it edits.
void endTextEditing();

}  // namespace pictova
