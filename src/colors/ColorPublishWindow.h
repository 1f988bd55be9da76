#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "model/RGBAColor.h"
#include "ui/Binding.h"

namespace pictova {

// Writes colours to a binding at most once per 42 ms window: the first change
// after a write opens the window, later changes only replace the colour that
// waits, and the window is never restarted. A colour that differs from the
// bound one by less than 1/4096 in every channel is not written.
class ColorPublishWindow {
 public:
  // Runs a callback once after a delay (a QTimer in the widget, a fake clock in
  // tests).
  using ScheduleAfter = std::function<void(std::chrono::milliseconds, std::function<void()>)>;

  static constexpr std::chrono::milliseconds window{42};
  static constexpr double smallestDifference = 1.0 / 4096;

  ColorPublishWindow(Binding<RGBAColor> selection, ScheduleAfter scheduleAfter);

  // Whether two colours differ by at least 1/4096 in some channel (NaN does).
  static bool differ(const RGBAColor& a, const RGBAColor& b);

  // Keeps `color` for the end of the window, opening one if none is open.
  void schedule(const RGBAColor& color);
  // Writes `color` now and voids the open window.
  void publishNow(const RGBAColor& color);
  // Writes the colour that waits, if any, now.
  void flush();
  bool isWaiting() const { return scheduled_; }

 private:
  void publishPending();
  void write(const RGBAColor& color);

  Binding<RGBAColor> selection_;
  ScheduleAfter scheduleAfter_;
  std::optional<RGBAColor> pending_;
  bool scheduled_ = false;
  // A waiting publish runs only while its stamp is the newest.
  std::int64_t generation_ = 0;
};

}  // namespace pictova
