/*
 * Implements OneShotTimer with a single-shot QTimer, whose timeout handler takes the stored
 * callback out before calling it, so one start leads to at most one call.
 */
#include "ui/OneShotTimer.h"

#include <QTimer>

namespace pictova {

namespace {

class QtOneShotTimer : public OneShotTimer {
 public:
  QtOneShotTimer() {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      // The callback may start the timer again; keep it alive while it runs.
      auto timeout = std::move(timeout_);
      // Moving from a std::function leaves its state unspecified, so it is cleared. This comes
      // before the call, or it would wipe a callback that a nested start() has just stored.
      timeout_ = nullptr;
      if (timeout) timeout();
    });
  }

  void start(std::chrono::milliseconds delay, std::function<void()> timeout) override {
    timeout_ = std::move(timeout);
    timer_.start(delay);
  }
  void stop() override {
    timer_.stop();
    timeout_ = nullptr;
  }
  bool isActive() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
  std::function<void()> timeout_;
};

}  // namespace

std::unique_ptr<OneShotTimer> makeQtOneShotTimer() { return std::make_unique<QtOneShotTimer>(); }

}  // namespace pictova
