/*
 * Runs one drag at a time as a bracket: the first change opens it, later changes go to the
 * selection's operations, and an end or an interruption closes it. Three flags carry the state
 * between calls, and finish() resets them all. The selection operations are called without a
 * check, so the host must set them; the other callbacks may be empty.
 */
#include "canvas/LayerDragSession.h"

namespace pictova {

LayerDragSession::LayerDragSession(Uuid layer, Actions actions)
    : layer_(layer), actions_(std::move(actions)) {}

// This may call the host's callbacks, so whatever they capture must outlive the session.
LayerDragSession::~LayerDragSession() { interrupt(); }

void LayerDragSession::beginInteractionIfNeeded() {
  if (interactionInProgress_) return;
  // Set before the callback, so a nested call from it cannot open a second bracket.
  interactionInProgress_ = true;
  if (actions_.onInteractionBegan) actions_.onInteractionBegan();
}

void LayerDragSession::finish() {
  dragSelectionPrepared_ = false;
  optionDragActive_ = false;
  if (!interactionInProgress_) return;
  interactionInProgress_ = false;
  if (actions_.onInteractionEnded) actions_.onInteractionEnded();
}

bool LayerDragSession::moveChanged(QSizeF translation, double scale, CanvasModifiers modifiers) {
  beginInteractionIfNeeded();
  if (!dragSelectionPrepared_) {
    dragSelectionPrepared_ = true;
    if (actions_.prepareForDrag) actions_.prepareForDrag();
  }
  // Once a duplicate was taken, releasing Alt does not turn the drag back into a move. A refused
  // duplicate does not fall back to translating the selection.
  if (modifiers.option || optionDragActive_) {
    if (actions_.duplicateAndTranslateSelection(layer_, translation, scale, false)) {
      optionDragActive_ = true;
      return true;
    }
    return false;
  }
  return actions_.translateSelection(layer_, translation, scale, false);
}

bool LayerDragSession::moveEnded(QSizeF translation, double scale,
                                 const std::function<void()>& alone) {
  if (!interactionInProgress_) return false;
  // The flag decides, not the modifiers at release: Alt pressed only at the very end still moves.
  const bool taken = optionDragActive_
                         ? actions_.duplicateAndTranslateSelection(layer_, translation, scale, true)
                         : actions_.translateSelection(layer_, translation, scale, true);
  if (!taken && alone) alone();
  finish();
  return taken;
}

bool LayerDragSession::rotateChanged(QPointF start, QPointF current, double scale,
                                     CanvasModifiers modifiers) {
  beginInteractionIfNeeded();
  return actions_.rotateSelection(layer_, start, current, scale, false, modifiers);
}

bool LayerDragSession::rotateEnded(QPointF start, QPointF current, double scale,
                                   CanvasModifiers modifiers, const std::function<void()>& alone) {
  if (!interactionInProgress_) return false;
  const bool taken = actions_.rotateSelection(layer_, start, current, scale, true, modifiers);
  if (!taken && alone) alone();
  finish();
  return taken;
}

void LayerDragSession::interrupt() {
  // Read before finish() clears the flags; an idle session leaves the guides alone.
  const bool wasRunning = interactionInProgress_ || dragSelectionPrepared_;
  if (wasRunning && actions_.clearGuides) actions_.clearGuides();
  finish();
}

}  // namespace pictova
