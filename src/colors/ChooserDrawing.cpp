/*
 * Supplies small drawing helpers for the colour controls: a colour conversion, a glyph and an
 * outline. They draw with plain painter calls and keep no state between calls.
 */
#include "colors/ChooserDrawing.h"

#include <QPainter>
#include <QPixmap>

namespace pictova {

QColor qColor(const RGBAColor& color) {
  // Limited first, because fromRgbF returns an invalid colour for an alpha outside 0...1.
  const RGBAColor c = color.clampedToUnit();
  return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green),
                          static_cast<float>(c.blue), static_cast<float>(c.alpha));
}

QIcon pickerGlyph(const QColor& color, int size) {
  QPixmap pixmap(size, size);
  // A new pixmap has undefined contents, so it must be cleared before drawing.
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(color, size / 12.0));
  const QRectF area(0, 0, size, size);
  const QPointF centre = area.center();
  // The measures scale with the size. At 24 the pen is 2 wide and the ring's radius 7.2; the upper
  // line runs from 1 to 8.4 and the lower from 15.6 to 23, crossing the ring but leaving the
  // centre open.
  painter.drawEllipse(centre, size * 0.3, size * 0.3);
  painter.drawLine(QPointF(centre.x(), 1), QPointF(centre.x(), size * 0.35));
  painter.drawLine(QPointF(centre.x(), size * 0.65), QPointF(centre.x(), size - 1));
  painter.drawLine(QPointF(1, centre.y()), QPointF(size * 0.35, centre.y()));
  painter.drawLine(QPointF(size * 0.65, centre.y()), QPointF(size - 1, centre.y()));
  return QIcon(pixmap);
}

void drawControlOutline(QPainter& painter, const QRectF& area, double opacity) {
  painter.save();
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, static_cast<float>(opacity)), 1));
  // A 1-wide pen is centred on its path, so the inset of 0.5 keeps the line wholly inside the
  // area.
  painter.drawRect(area.adjusted(0.5, 0.5, -0.5, -0.5));
  painter.restore();
}

}  // namespace pictova
