/*
 * Paints a flat rectangle whose colour is fetched from a callback at paint time, so update() is
 * enough to show a changed colour.
 */
#include "colors/ColorSwatchView.h"

#include <QPainter>

#include "colors/ChooserDrawing.h"

namespace pictova {

ColorSwatchView::ColorSwatchView(std::function<RGBAColor()> color, QWidget* parent)
    : QWidget(parent), color_(std::move(color)) {
  setFixedSize(88, 48);
}

void ColorSwatchView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), qColor(color_()));
  drawControlOutline(painter, rect(), 0.32);
}

}  // namespace pictova
