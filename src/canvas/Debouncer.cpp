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
  const std::uint64_t mine = ++*generation_;
  std::weak_ptr<std::uint64_t> current = generation_;
  scheduler_(delay_, [current, mine, action = std::move(action)] {
    // A newer schedule, a cancel or the debouncer's end make this one stale.
    auto generation = current.lock();
    if (generation && *generation == mine) action();
  });
}

void Debouncer::cancel() { ++*generation_; }

}  // namespace pictova
