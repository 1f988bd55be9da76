#pragma once

#include <functional>
#include <optional>
#include <string>

#include "gradients/GradientUndoSink.h"
#include "model/IconGradient.h"

namespace pictova {

// The name of the designer step that changes `before` into `after`: "Add
// Gradient Stop", "Delete Stop", "Move Gradient Point", "Resize Gradient
// Point" or "Edit Gradient" (localized).
std::string gradientUndoActionName(const IconGradient& before, const IconGradient& after);

// Turns the designer's stream of draft changes into named undo steps: each
// change outside a gesture is one step, a continuous gesture (a point, handle,
// stop or slider drag) one step from its start to its end. Undo and redo write
// the snapshot back through `applyGradient`; the draft change that this
// causes is reported back synchronously and is not recorded again.
class GradientDesignerUndoController {
 public:
  // Writes a snapshot into the draft; installed by the designer sheet.
  std::function<void(const IconGradient&)> applyGradient;

  // A change of the draft from `before` to `after`.
  void record(const IconGradient& before, const IconGradient& after, GradientUndoSink* sink);
  // A gesture starts; while one is open, a second start is ignored.
  void beginInteraction(const IconGradient& current);
  // The open gesture ends: one step from its start to `current`, unless they
  // are equal. An end without a start does nothing.
  void endInteraction(const IconGradient& current, GradientUndoSink* sink);
  // Forgets the open gesture and empties the sink that received the steps.
  void reset();

  // Run by the sink when it undoes or redoes a step.
  void applySnapshot(const IconGradient& snapshot);

  bool isInteracting() const { return interactionStart_.has_value(); }

 private:
  void registerStep(const IconGradient& before, const IconGradient& after, GradientUndoSink* sink);

  GradientUndoSink* sink_ = nullptr;
  std::optional<IconGradient> interactionStart_;
  bool applyingSnapshot_ = false;
};

}  // namespace pictova
