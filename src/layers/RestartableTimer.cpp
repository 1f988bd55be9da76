/*
 * Runs a delay on a single-shot QTimer whose timeout is connected once and calls the callback
 * stored last, so a restart replaces both the delay and the callback.
 */
#include "layers/RestartableTimer.h"

namespace pictova {

QtRestartableTimer::QtRestartableTimer() {
  timer_.setSingleShot(true);
  QObject::connect(&timer_, &QTimer::timeout, [this] {
    if (fire_) fire_();
  });
}

void QtRestartableTimer::start(std::chrono::milliseconds delay, std::function<void()> fire) {
  fire_ = std::move(fire);
  timer_.start(delay);
}

void QtRestartableTimer::stop() { timer_.stop(); }

RestartableTimerFactory QtRestartableTimer::factory() {
  return [] { return std::make_unique<QtRestartableTimer>(); };
}

}  // namespace pictova
