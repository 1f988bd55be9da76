#pragma once

#include <vector>

#include "colors/ChooserControl.h"

namespace pictova {

// The hue circle from top to bottom with a bar marker; a drag sets the hue.
class HueStrip : public ChooserControl {
  Q_OBJECT

 public:
  // `hues` are drawn top to bottom, evenly spaced.
  HueStrip(Binding<HSBAColor> color, std::function<void()> onInteractionEnded,
           std::vector<HSBAColor> hues, QWidget* parent = nullptr);

  std::string valueText() const override;
  double valueFraction() const override { return color().hue; }

 protected:
  std::optional<HSBAColor> colorAt(QPointF location) const override;
  HSBAColor stepped(int direction) const override;
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<HSBAColor> hues_;
};

}  // namespace pictova
