#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace pictova {

// A timer that calls back once after a delay, on the thread that started it.
// Debounces and timeouts take one of these instead of a QTimer, so tests
// drive them with a manual clock instead of sleeping.
class OneShotTimer {
 public:
  virtual ~OneShotTimer() = default;
  // (Re)starts the countdown; a running countdown is replaced.
  virtual void start(std::chrono::milliseconds delay, std::function<void()> timeout) = 0;
  virtual void stop() = 0;
  virtual bool isActive() const = 0;
};

// Makes the timers of one owner; the real one runs on Qt's event loop.
using OneShotTimerFactory = std::function<std::unique_ptr<OneShotTimer>()>;

std::unique_ptr<OneShotTimer> makeQtOneShotTimer();

}  // namespace pictova
