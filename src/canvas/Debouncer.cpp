/*
 * Timers are not stopped here: each schedule or cancel raises a generation number shared with the
 * waiting callbacks, and a callback that comes back with an older number does nothing.
 */
#include "canvas/Debouncer.h"

#include <QTimer>

namespace pictova {

Debouncer::Debouncer(std::chrono::milliseconds delay, Scheduler scheduler)
    : delay_(delay), scheduler_(std::move(scheduler)) {}

Debouncer::~Debouncer() { cancel(); }

Debouncer::Scheduler Debouncer::qtTimers(QObject* context) {
  return [context](std::chrono::milliseconds delay, std::function<void()> fire) {
    QTimer::singleShot(delay, context, std::move(fire));
  };
}

void Debouncer::schedule(std::function<void()> action) {
  const std::uint64_t mine = ++state_->generation;
  state_->pending = true;
  std::weak_ptr<State> current = state_;
  scheduler_(delay_, [current, mine, action = std::move(action)] {
    // A newer schedule, a cancel or the debouncer's end make this one stale.
    auto state = current.lock();
    if (!state || state->generation != mine) return;
    // Cleared before the action runs, so an action that schedules again leaves the debouncer
    // pending.
    state->pending = false;
    action();
  });
}

void Debouncer::cancel() {
  ++state_->generation;
  state_->pending = false;
}

}  // namespace pictova
