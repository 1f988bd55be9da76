/*
 * Throttles slider moves on their way to a bound value. Each move replaces the pending value, and
 * the first one starts a delayed publish that later moves share. Ending a drag drops that publish
 * and writes the draft directly, while syncDraft carries changes the other way when no drag is on.
 */
#include "inspector/SliderDraftPublisher.h"

#include <cmath>
#include <utility>

namespace pictova {

SliderDraftPublisher::SliderDraftPublisher(Binding<double> value, ScheduleAfter scheduleAfter)
    : value_(std::move(value)), scheduleAfter_(std::move(scheduleAfter)), draft_(value_()) {}

bool SliderDraftPublisher::differs(double a, double b) { return std::abs(a - b) > tolerance; }

void SliderDraftPublisher::setDraft(double draft) {
  draft_ = draft;
  schedulePublish(draft);
}

void SliderDraftPublisher::editingChanged(bool editing) {
  editing_ = editing;
  if (!editing) finishEditing();
}

bool SliderDraftPublisher::syncDraft() {
  const double model = value_();
  if (editing_ || !differs(model, draft_)) return false;
  setDraft(model);
  return true;
}

void SliderDraftPublisher::schedulePublish(double draft) {
  pendingValue_ = draft;
  if (publishScheduled_) return;
  publishScheduled_ = true;
  // After a drag ends, a new publish may be scheduled while the old callback is still waiting. The
  // old one carries a smaller number and so does nothing.
  const std::uint64_t generation = ++publishGeneration_;
  scheduleAfter_(publishDelay, [this, generation] {
    if (publishGeneration_ == generation) publishPendingValue();
  });
}

void SliderDraftPublisher::publishPendingValue() {
  const std::optional<double> pending = std::exchange(pendingValue_, std::nullopt);
  publishScheduled_ = false;
  if (pending && differs(*pending, value_())) value_.set(*pending);
}

void SliderDraftPublisher::finishEditing() {
  pendingValue_.reset();
  publishScheduled_ = false;
  ++publishGeneration_;
  if (differs(value_(), draft_)) value_.set(draft_);
}

}  // namespace pictova
