#include "colors/ChooserDrawing.h"

#include <QPainter>

namespace pictova {

QColor qColor(const RGBAColor& color) {
  const RGBAColor c = color.clampedToUnit();
  return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green),
                          static_cast<float>(c.blue), static_cast<float>(c.alpha));
}

void drawControlOutline(QPainter& painter, const QRectF& area, double opacity) {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, static_cast<float>(opacity)), 1));
  painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
  painter.restore();
}

}  // namespace pictova
