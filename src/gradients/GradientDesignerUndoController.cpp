/*
 * Names undo steps by comparing two gradients and decides which draft changes become steps.
 * Changes that arrive during a gesture are dropped here and replaced by one step when it ends: a
 * stop dragged from 0.2 through 0.3 to 0.5 gives a single step from 0.2 to 0.5, and one dragged
 * back to 0.2 gives none. Steps go to a sink, which calls applySnapshot to undo or redo them.
 */
#include "gradients/GradientDesignerUndoController.h"

#include "model/LocalizedText.h"

namespace pictova {
namespace {

// Reads b by a's indices, so both need the same number of stops. Order counts: A, B against B, A
// is not the same.
bool sameStopIds(const IconGradient& a, const IconGradient& b) {
  for (std::size_t i = 0; i < a.stops.size(); ++i)
    if (a.stops[i].id != b.stops[i].id) return false;
  return true;
}

template <typename Field>
bool anyStopDiffers(const IconGradient& a, const IconGradient& b, Field differs) {
  for (std::size_t i = 0; i < a.stops.size(); ++i)
    if (differs(a.stops[i], b.stops[i])) return true;
  return false;
}

}  // namespace

std::string gradientUndoActionName(const IconGradient& before, const IconGradient& after) {
  if (after.stops.size() > before.stops.size()) return localizedText("Add Gradient Stop");
  if (after.stops.size() < before.stops.size()) return localizedText("Delete Stop");
  // The counts are equal from here on, as the stop-by-stop comparisons require. Position is tested
  // before radius, so a step that changes both is named a move.
  if (sameStopIds(before, after)) {
    if (anyStopDiffers(before, after, [](const GradientStop& a, const GradientStop& b) {
          return a.location != b.location || a.x != b.x || a.y != b.y;
        }))
      return localizedText("Move Gradient Point");
    if (anyStopDiffers(before, after, [](const GradientStop& a, const GradientStop& b) {
          return a.radius != b.radius;
        }))
      return localizedText("Resize Gradient Point");
  }
  return localizedText("Edit Gradient");
}

void GradientDesignerUndoController::record(const IconGradient& before, const IconGradient& after,
                                            GradientUndoSink* sink) {
  if (before == after || applyingSnapshot_ || interactionStart_) return;
  registerStep(before, after, sink);
}

void GradientDesignerUndoController::beginInteraction(const IconGradient& current) {
  if (!interactionStart_) interactionStart_ = current;
}

void GradientDesignerUndoController::endInteraction(const IconGradient& current,
                                                    GradientUndoSink* sink) {
  if (!interactionStart_) return;
  const IconGradient start = std::move(*interactionStart_);
  // The gesture is closed before the step is pushed, so isInteracting() is already false when the
  // sink runs.
  interactionStart_.reset();
  if (start != current) registerStep(start, current, sink);
}

void GradientDesignerUndoController::reset() {
  interactionStart_.reset();
  if (sink_) sink_->clear();
}

void GradientDesignerUndoController::applySnapshot(const IconGradient& snapshot) {
  // The draft change this write causes is reported back at once and skipped;
  // nothing is left behind to swallow a later edit to the same value.
  applyingSnapshot_ = true;
  if (applyGradient) applyGradient(snapshot);
  applyingSnapshot_ = false;
}

void GradientDesignerUndoController::registerStep(const IconGradient& before,
                                                  const IconGradient& after,
                                                  GradientUndoSink* sink) {
  // Without a sink the step is dropped; otherwise the sink is remembered so that reset() can empty
  // it.
  if (!sink) return;
  sink_ = sink;
  sink->push({before, after, gradientUndoActionName(before, after)});
}

}  // namespace pictova
