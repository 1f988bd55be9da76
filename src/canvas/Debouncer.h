#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

class QObject;

namespace pictova {

// Runs the latest scheduled action once its delay has passed without a newer
// one. The timer is injected, so tests fire it by hand instead of waiting.
class Debouncer {
 public:
  // Calls `fire` once after `delay`, on the caller's thread.
  using Scheduler =
      std::function<void(std::chrono::milliseconds delay, std::function<void()> fire)>;

  Debouncer(std::chrono::milliseconds delay, Scheduler scheduler);
  ~Debouncer();
  Debouncer(const Debouncer&) = delete;
  Debouncer& operator=(const Debouncer&) = delete;

  // Qt single-shot timers owned by `context` (dropped with it).
  static Scheduler qtTimers(QObject* context);

  // Replaces any pending action.
  void schedule(std::function<void()> action);
  void cancel();
  // Whether an action waits for its delay.
  bool isPending() const { return state_->pending; }

 private:
  struct State {
    std::uint64_t generation = 0;
    bool pending = false;
  };
  std::chrono::milliseconds delay_;
  Scheduler scheduler_;
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace pictova
