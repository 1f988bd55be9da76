#pragma once

#include <QWidget>
#include <functional>

#include "model/RGBAColor.h"

namespace pictova {

// A rectangle of one colour (its alpha as opacity) with a thin white outline.
class ColorSwatchView : public QWidget {
  Q_OBJECT

 public:
  explicit ColorSwatchView(std::function<RGBAColor()> color, QWidget* parent = nullptr);

  RGBAColor color() const { return color_(); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::function<RGBAColor()> color_;
};

}  // namespace pictova
