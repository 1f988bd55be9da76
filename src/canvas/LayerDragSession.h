#pragma once

#include <QPointF>
#include <QSizeF>
#include <functional>

#include "canvas/CanvasModifiers.h"
#include "model/Uuid.h"

namespace pictova {

// The protocol of one pointer drag on a layer's frame: the interaction bracket
// around it (one undo step), the drag-start selection, and the hand-over of
// each change to the selection-wide operations. The frame ignores drags on
// locked layers and calls none of this for them.
class LayerDragSession {
 public:
  struct Actions {
    std::function<void()> onInteractionBegan;
    std::function<void()> onInteractionEnded;
    std::function<void()> prepareForDrag;
    std::function<void()> clearGuides;
    std::function<bool(const Uuid&, QSizeF, double, bool)> translateSelection;
    std::function<bool(const Uuid&, QSizeF, double, bool)> duplicateAndTranslateSelection;
    std::function<bool(const Uuid&, QPointF, QPointF, double, bool, CanvasModifiers)>
        rotateSelection;
  };

  LayerDragSession(Uuid layer, Actions actions);
  // A frame that goes away mid-drag still closes its bracket.
  ~LayerDragSession();
  LayerDragSession(const LayerDragSession&) = delete;
  LayerDragSession& operator=(const LayerDragSession&) = delete;

  // A change of a move drag with its total translation in points. Alt at this
  // change, or an Alt-drag already running, duplicates. Returns whether the
  // selection took the change; otherwise the frame moves its layer alone.
  bool moveChanged(QSizeF translation, double scale, CanvasModifiers modifiers);
  // The end of a move: when the selection does not take it, `alone` (the
  // frame's own write) runs inside the bracket before it closes. Nothing
  // happens when no interaction is open (the drag was interrupted).
  bool moveEnded(QSizeF translation, double scale, const std::function<void()>& alone = {});

  // A change of a rotation-handle drag, with its start and current points.
  bool rotateChanged(QPointF start, QPointF current, double scale, CanvasModifiers modifiers);
  bool rotateEnded(QPointF start, QPointF current, double scale, CanvasModifiers modifiers,
                   const std::function<void()>& alone = {});

  // The bracket alone, for the gestures only the frame handles (resize).
  void beginInteractionIfNeeded();
  // Clears the drag state and closes an open interaction.
  void finish();

  // Ends a drag that was cut short (the application was deactivated, the
  // frame disappeared): the running state goes, the guides clear, and an open
  // interaction is closed.
  void interrupt();

  bool interactionInProgress() const { return interactionInProgress_; }
  bool optionDragActive() const { return optionDragActive_; }

 private:
  Uuid layer_;
  Actions actions_;
  bool interactionInProgress_ = false;
  bool dragSelectionPrepared_ = false;
  bool optionDragActive_ = false;
};

}  // namespace pictova
