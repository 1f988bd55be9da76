#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>

#include "ui/Binding.h"

namespace pictova {

// The model side of a slider row: the slider moves a draft, and the draft
// reaches the bound value at most once per publish delay while it changes and
// at once when a drag ends. Values within 1e-6 of the model are never written.
class SliderDraftPublisher {
 public:
  // Runs a callback once after a delay (a QTimer in the widget, a fake clock
  // in tests).
  using ScheduleAfter = std::function<void(std::chrono::milliseconds, std::function<void()>)>;

  static constexpr std::chrono::milliseconds publishDelay{42};
  static constexpr double tolerance = 1e-6;

  SliderDraftPublisher(Binding<double> value, ScheduleAfter scheduleAfter);

  double draft() const { return draft_; }
  bool isEditing() const { return editing_; }

  // The slider moved to `draft`.
  void setDraft(double draft);
  // The user pressed (true) or released (false) the slider; releasing writes
  // the final draft.
  void editingChanged(bool editing);
  // The bound value may have changed elsewhere: the draft follows it unless
  // the user is dragging. True when the draft moved.
  bool syncDraft();

 private:
  void schedulePublish(double draft);
  void publishPendingValue();
  void finishEditing();
  static bool differs(double a, double b);

  Binding<double> value_;
  ScheduleAfter scheduleAfter_;
  double draft_;
  std::optional<double> pendingValue_;
  bool publishScheduled_ = false;
  // A delayed publish runs only while the generation it was scheduled with is
  // current; finishing a drag moves the generation on to withdraw it.
  std::uint64_t publishGeneration_ = 0;
  bool editing_ = false;
};

}  // namespace pictova
