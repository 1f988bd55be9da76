/*
 * Limits how often colours reach a binding by holding the newest one until a delayed callback
 * fires. pending_ and scheduled_ are set and cleared together. Callbacks are not cancelled: a
 * generation count makes outdated ones do nothing.
 */
#include "colors/ColorPublishWindow.h"

#include <cmath>
#include <utility>

namespace pictova {

ColorPublishWindow::ColorPublishWindow(Binding<RGBAColor> selection, ScheduleAfter scheduleAfter)
    : selection_(std::move(selection)), scheduleAfter_(std::move(scheduleAfter)) {}

bool ColorPublishWindow::differ(const RGBAColor& a, const RGBAColor& b) {
  for (double difference : {a.red - b.red, a.green - b.green, a.blue - b.blue, a.alpha - b.alpha}) {
    // Negated so that a NaN difference, for which every comparison is false, counts as different.
    if (!(std::abs(difference) < smallestDifference)) return true;
  }
  return false;
}

void ColorPublishWindow::schedule(const RGBAColor& color) {
  pending_ = color;
  // Colours at 0, 10 and 30 ms thus lead to one write at 42 ms, of the last.
  if (scheduled_) return;
  scheduled_ = true;
  const std::int64_t stamp = ++generation_;
  scheduleAfter_(window, [this, stamp] {
    if (stamp == generation_) publishPending();
  });
}

void ColorPublishWindow::publishNow(const RGBAColor& color) {
  pending_.reset();
  scheduled_ = false;
  // Voids a callback still under way. If stamp 1 is open, this makes 2 and the next schedule 3, so
  // the old callback cannot cut the new window short.
  ++generation_;
  write(color);
}

void ColorPublishWindow::flush() {
  // Works on a copy, because publishNow clears pending_ before it uses its argument.
  if (const std::optional<RGBAColor> pending = pending_) publishNow(*pending);
}

void ColorPublishWindow::publishPending() {
  // The state is cleared before the write, so a schedule() made in response to it opens a new
  // window.
  const std::optional<RGBAColor> pending = std::exchange(pending_, std::nullopt);
  scheduled_ = false;
  if (pending) write(*pending);
}

void ColorPublishWindow::write(const RGBAColor& color) {
  if (differ(color, selection_())) selection_.set(color);
}

}  // namespace pictova
