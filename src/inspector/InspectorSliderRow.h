#pragma once

#include <QWidget>
#include <functional>
#include <string>

#include "inspector/SliderDraftPublisher.h"
#include "inspector/SliderScale.h"
#include "ui/Binding.h"

class QLabel;
class QSlider;

namespace pictova {

// The undo bracket around one drag of a slider.
struct SliderInteractionCallbacks {
  std::function<void()> onInteractionBegan = [] {};
  std::function<void()> onInteractionEnded = [] {};
};

// A titled slider with a value readout. The slider moves a draft that reaches
// the bound value at most once per 42 ms while it changes and at once when the
// drag ends; a drag is bracketed by the interaction callbacks, so it is one
// undo step.
class InspectorSliderRow : public QWidget {
  Q_OBJECT

 public:
  using Callbacks = SliderInteractionCallbacks;

  // `title` is an English text, shown localized. `valueText` formats the
  // readout from the model value (shown verbatim). Without `scheduleAfter` the
  // delayed publish runs on a Qt timer.
  InspectorSliderRow(const std::string& title, Binding<double> value, SliderScale range,
                     std::function<QString()> valueText, Callbacks callbacks = {},
                     SliderDraftPublisher::ScheduleAfter scheduleAfter = {},
                     QWidget* parent = nullptr);

  // Follows a change of the bound value made elsewhere (not while dragging).
  void refresh();

  QSlider* slider() const { return slider_; }
  QLabel* readout() const { return readout_; }
  double draft() const { return publisher_.draft(); }

 private:
  void showReadout();
  void showDraft();

  SliderScale range_;
  std::function<QString()> valueText_;
  Callbacks callbacks_;
  QSlider* slider_;
  QLabel* readout_;
  SliderDraftPublisher publisher_;
};

}  // namespace pictova
