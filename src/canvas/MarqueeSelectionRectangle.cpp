/*
 * Draws the marquee as a child widget just large enough for its rectangle, which is kept in the
 * parent's coordinates and shifted to local ones when painting.
 */
#include "canvas/MarqueeSelectionRectangle.h"

#include <QPainter>
#include <cmath>

#include "canvas/CanvasPens.h"

namespace pictova {

MarqueeSelectionRectangle::MarqueeSelectionRectangle(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setAccessibleName(QString());
}

QRectF MarqueeSelectionRectangle::spanned(QPointF a, QPointF b) {
  // The points may come in any order: (30, 10) and (10, 40) give a 20 by 30 rectangle at (10, 10).
  return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                QSizeF(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
}

void MarqueeSelectionRectangle::setRectangle(QRectF rectangle) {
  rectangle_ = rectangle;
  // Room for the outline's half width on every side.
  setGeometry(rectangle.adjusted(-1, -1, 1, 1).toAlignedRect());
  // Rounding to whole points can leave the geometry unchanged, which alone would repaint nothing.
  update();
}

void MarqueeSelectionRectangle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF local = rectangle_.translated(-QPointF(geometry().topLeft()));
  QColor accent = palette().color(QPalette::Highlight);
  QColor fill = accent;
  fill.setAlphaF(0.12f);
  painter.fillRect(local, fill);
  painter.setPen(canvasOutlinePen(accent, 1.25, 5, 3));
  painter.drawRect(local);
}

}  // namespace pictova
