/*
 * Ties a slider and a text readout to a bound number through a draft publisher. A knob move
 * becomes a value in the range and then the publisher's draft; the publisher's writes go to the
 * binding and renew the readout. In the other direction, refresh takes over the bound value and
 * moves the knob without signalling a change.
 */
#include "inspector/InspectorSliderRow.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QSlider>
#include <QTimer>
#include <QVBoxLayout>

#include "inspector/InspectorControlRow.h"

namespace pictova {

InspectorSliderRow::InspectorSliderRow(const std::string& title, Binding<double> value,
                                       SliderScale range, std::function<QString()> valueText,
                                       Callbacks callbacks,
                                       SliderDraftPublisher::ScheduleAfter scheduleAfter,
                                       QWidget* parent)
    : QWidget(parent),
      range_(range),
      valueText_(std::move(valueText)),
      callbacks_(std::move(callbacks)),
      slider_(new QSlider(Qt::Horizontal)),
      readout_(new QLabel),
      // Each write shows the readout of the value just written.
      publisher_(
          {value.get,
           [this, set = value.set](const double& written) {
             set(written);
             showReadout();
           }},
          scheduleAfter ? std::move(scheduleAfter)
                        : [this](std::chrono::milliseconds delay, std::function<void()> run) {
                            // With the row as context object, a pending run is dropped when the
                            // row is destroyed.
                            QTimer::singleShot(delay, this, std::move(run));
                          }) {
  slider_->setRange(0, SliderScale::positions);
  // Arrow keys move by a hundredth of the range, Page keys by a tenth.
  slider_->setSingleStep(SliderScale::positions / 100);
  slider_->setPageStep(SliderScale::positions / 10);
  slider_->setMinimumWidth(72);
  readout_->setTextFormat(Qt::PlainText);
  // The fixed width keeps the slider's length steady while the text changes.
  readout_->setFixedWidth(44);
  readout_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  QFont caption = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  caption.setPointSizeF(readout_->font().pointSizeF() * 0.85);
  readout_->setFont(caption);
  readout_->setEnabled(false);  // the dimmed secondary style

  auto* content = new QWidget;
  auto* contentLayout = new QHBoxLayout(content);
  contentLayout->setContentsMargins(0, 0, 0, 0);
  contentLayout->setSpacing(8);
  contentLayout->addWidget(slider_, 1);
  contentLayout->addWidget(readout_);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(new InspectorControlRow(title, content));

  // Key presses also arrive here, but without the pressed and released signals that bracket a
  // drag.
  connect(slider_, &QSlider::valueChanged, this,
          [this](int position) { publisher_.setDraft(range_.value(position)); });
  // The interaction opens before the publisher hears of the edit and closes after it hears of the
  // end, so a write made during either call still falls inside the bracket.
  connect(slider_, &QSlider::sliderPressed, this, [this] {
    callbacks_.onInteractionBegan();
    publisher_.editingChanged(true);
  });
  connect(slider_, &QSlider::sliderReleased, this, [this] {
    publisher_.editingChanged(false);
    callbacks_.onInteractionEnded();
  });
  showDraft();
  showReadout();
}

// The knob moves only when syncDraft reports true, but the readout is renewed each time, because
// its text comes from valueText_ and not from the draft.
void InspectorSliderRow::refresh() {
  if (publisher_.syncDraft()) showDraft();
  showReadout();
}

void InspectorSliderRow::showReadout() { readout_->setText(valueText_()); }

// The slider holds whole positions only; unblocked, setValue would send the value of the rounded
// position back to the publisher as a new draft.
void InspectorSliderRow::showDraft() {
  // Moving the knob to the model's value is no user change.
  const QSignalBlocker blocker(slider_);
  slider_->setValue(range_.position(publisher_.draft()));
}

}  // namespace pictova
