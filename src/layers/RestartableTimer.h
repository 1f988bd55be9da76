#pragma once

#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>

namespace pictova {

// A single-shot delay that a new start restarts. Views take a factory of
// these so tests can fire the delay at once instead of sleeping.
class RestartableTimer {
 public:
  virtual ~RestartableTimer() = default;
  virtual void start(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
  virtual void stop() = 0;
};

using RestartableTimerFactory = std::function<std::unique_ptr<RestartableTimer>()>;

// The real delay on the Qt event loop.
class QtRestartableTimer : public RestartableTimer {
 public:
  QtRestartableTimer();
  void start(std::chrono::milliseconds delay, std::function<void()> fire) override;
  void stop() override;

  static RestartableTimerFactory factory();

 private:
  QTimer timer_;
  std::function<void()> fire_;
};

}  // namespace pictova
