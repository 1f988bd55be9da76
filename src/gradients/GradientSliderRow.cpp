/*
 * Ties an integer slider to a bound double by spreading the slider's steps evenly over the range.
 * User movement goes from valueChanged to value_.set(), and values come back through refresh(),
 * which guards against writing them again. The readout is written in refresh(), not by the
 * slider's handler, so it follows a change only once refresh() is called.
 */
#include "gradients/GradientSliderRow.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "gradients/DesignerStyle.h"
#include "model/LocalizedText.h"
#include "ui/NumberText.h"
#include "ui/UIText.h"

namespace pictova {

GradientSliderRow::GradientSliderRow(const char* title, const char* accessibleLabel, double minimum,
                                     double maximum, Binding<double> value,
                                     std::function<void()> began, std::function<void()> ended,
                                     QWidget* parent)
    : QWidget(parent), minimum_(minimum), maximum_(maximum), value_(std::move(value)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  auto* caption = designerLabel(uiText(title), DesignerTextStyle::body, false, this);
  // The length is that of the key passed in, before uiText() is applied. The fixed-width font
  // takes over the caption's point size.
  if (std::strlen(title) == 1) {
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPointSizeF(caption->font().pointSizeF());
    caption->setFont(mono);
  }
  caption->setFixedWidth(52);
  row->addWidget(caption);

  slider_ = new QSlider(Qt::Horizontal, this);
  slider_->setRange(0, steps);
  slider_->setAccessibleName(uiText(accessibleLabel));
  row->addWidget(slider_, 1);

  readout_ = designerLabel({}, DesignerTextStyle::caption, true, this);
  // Wide enough for the widest value of the range, so the slider keeps its
  // length while the value changes.
  int readoutWidth = 64;
  // The value just below the maximum can have the longer text: for a maximum of 1 it reads 99.9
  // against 100.
  for (double widest : {minimum, maximum, maximum - 0.001})
    readoutWidth =
        std::max(readoutWidth, readout_->fontMetrics().horizontalAdvance(percentText(widest)));
  readout_->setFixedWidth(readoutWidth);
  readout_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  row->addWidget(readout_);

  // Both callbacks are called unchecked, so they must hold functions. Keyboard steps change the
  // value without either of them running.
  connect(slider_, &QSlider::sliderPressed, this, [began = std::move(began)] { began(); });
  connect(slider_, &QSlider::sliderReleased, this, [ended = std::move(ended)] { ended(); });
  connect(slider_, &QSlider::valueChanged, this, [this](int position) {
    if (refreshing_) return;
    // For a range of 0 to 2, position 250 gives 0.5.
    value_.set(minimum_ + (maximum_ - minimum_) * position / steps);
  });
  refresh();
}

QString GradientSliderRow::percentText(double value) {
  return QString::fromStdString(localizedFormat("%@ percent", {formatNumberText(value * 100)}));
}

void GradientSliderRow::refresh() {
  const double value = value_();
  // setValue() emits valueChanged before it returns. Without the flag, 0.12345 on a range of 0 to
  // 1 would become position 123 and be written back as 0.123.
  refreshing_ = true;
  // The range must not be empty, as its length is the divisor. QSlider clamps a value outside the
  // range, while the readout shows it as it is.
  slider_->setValue(
      static_cast<int>(std::lround((value - minimum_) / (maximum_ - minimum_) * steps)));
  refreshing_ = false;
  readout_->setText(percentText(value));
  slider_->setAccessibleDescription(readout_->text());
}

}  // namespace pictova
