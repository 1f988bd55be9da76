/*
 * Hands out timers that run on simulated time, so a test drives delayed callbacks without waiting.
 * The factory, its timers and this object share one state holding the clock and the list of living
 * timers; advance() searches that list and runs the callbacks on the caller's stack. Shared
 * ownership lets timers outlive this object.
 */
#pragma once

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "ui/OneShotTimer.h"

namespace pictova::testing {

// Timers on a clock that moves only when the test says so: advance() fires,
// in deadline order, every timer that comes due on the way.
class ManualTimers {
 public:
  OneShotTimerFactory factory() {
    return [state = state_] { return std::make_unique<Timer>(state); };
  }

  void advance(std::chrono::milliseconds step) {
    const auto target = state_->now + step;
    for (;;) {
      // Searched afresh each round, since a callback may start, stop or destroy timers. A timer
      // that restarts itself for 30 ms fires at 30, 60 and 90 during advance(100).
      Timer* next = nullptr;
      for (Timer* timer : state_->timers)
        if (timer->active && timer->deadline <= target &&
            (!next || timer->deadline < next->deadline))
          next = timer;
      if (!next) break;
      // Set before the callback runs, so a delay started inside it counts from this deadline, not
      // from the target.
      state_->now = next->deadline;
      next->active = false;
      // Moved out first, so the callback can restart or destroy its own timer while it runs.
      auto timeout = std::move(next->timeout);
      timeout();
    }
    state_->now = target;
  }

  int activeCount() const {
    return static_cast<int>(std::count_if(state_->timers.begin(), state_->timers.end(),
                                          [](const Timer* timer) { return timer->active; }));
  }

 private:
  struct Timer;
  struct State {
    std::chrono::milliseconds now{0};
    std::vector<Timer*> timers;
  };
  struct Timer : OneShotTimer {
    explicit Timer(std::shared_ptr<State> state) : state(std::move(state)) {
      this->state->timers.push_back(this);
    }
    ~Timer() override { std::erase(state->timers, this); }
    void start(std::chrono::milliseconds delay, std::function<void()> callback) override {
      deadline = state->now + delay;
      timeout = std::move(callback);
      active = true;
    }
    void stop() override { active = false; }
    bool isActive() const override { return active; }

    std::shared_ptr<State> state;
    std::chrono::milliseconds deadline{0};
    std::function<void()> timeout;
    bool active = false;
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace pictova::testing
