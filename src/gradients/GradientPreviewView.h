#pragma once

#include <QWidget>

#include "model/IconGradient.h"

namespace pictova {

// A gradient tile: the gradient drawn over the whole widget, clipped to a
// rounded rectangle and, when asked, outlined in translucent white.
class GradientPreviewView : public QWidget {
  Q_OBJECT

 public:
  explicit GradientPreviewView(double cornerRadius = 0, double outlineOpacity = 0,
                               QWidget* parent = nullptr);

  void setGradient(const IconGradient& gradient);
  const IconGradient& gradient() const { return gradient_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  IconGradient gradient_;
  double cornerRadius_;
  double outlineOpacity_;
};

}  // namespace pictova
