#pragma once

#include <QWidget>
#include <functional>

#include "ui/Binding.h"

class QLabel;
class QSlider;

namespace pictova {

// A titled slider over a double with its value as percent text. A drag of
// the slider is one gesture: `began` when it is pressed, `ended` on release.
class GradientSliderRow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int steps = 1000;

  GradientSliderRow(const char* title, const char* accessibleLabel, double minimum, double maximum,
                    Binding<double> value, std::function<void()> began, std::function<void()> ended,
                    QWidget* parent = nullptr);

  // Shows the bound value again.
  void refresh();
  // "%@ percent" of the value × 100, at most one fraction digit.
  static QString percentText(double value);

  QSlider* slider() const { return slider_; }
  QLabel* readout() const { return readout_; }

 private:
  double minimum_;
  double maximum_;
  Binding<double> value_;
  QSlider* slider_;
  QLabel* readout_;
  bool refreshing_ = false;
};

}  // namespace pictova
