#pragma once

#include <chrono>
#include <functional>
#include <map>

namespace pictova {

// A clock the test moves by hand; delayed calls run when their time comes, in
// order. scheduler() fits every "run this after a delay" hook of the views.
class FakeClock {
 public:
  using ScheduleAfter = std::function<void(std::chrono::milliseconds, std::function<void()>)>;

  ScheduleAfter scheduler() {
    return [this](std::chrono::milliseconds delay, std::function<void()> run) {
      due_.emplace(now_ + delay.count(), std::move(run));
    };
  }
  long now() const { return now_; }
  void advanceTo(long time) {
    while (!due_.empty() && due_.begin()->first <= time) {
      auto next = due_.begin();
      now_ = next->first;
      auto run = std::move(next->second);
      due_.erase(next);
      run();
    }
    now_ = time;
  }

 private:
  long now_ = 0;
  std::multimap<long, std::function<void()>> due_;
};

}  // namespace pictova
