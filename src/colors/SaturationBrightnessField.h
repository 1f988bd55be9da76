#pragma once

#include "colors/ChooserControl.h"

namespace pictova {

// All saturations (left to right) and brightnesses (bottom to top) of the
// colour's hue, with a round marker; a drag sets saturation and brightness.
class SaturationBrightnessField : public ChooserControl {
  Q_OBJECT

 public:
  SaturationBrightnessField(Binding<HSBAColor> color, std::function<void()> onInteractionEnded,
                            QWidget* parent = nullptr);

  std::string valueText() const override;
  double valueFraction() const override { return color().saturation; }

 protected:
  std::optional<HSBAColor> colorAt(QPointF location) const override;
  HSBAColor stepped(int direction) const override;
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace pictova
