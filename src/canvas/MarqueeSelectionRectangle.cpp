#include "canvas/MarqueeSelectionRectangle.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace pictova {

MarqueeSelectionRectangle::MarqueeSelectionRectangle(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setAccessibleName(QString());
}

QRectF MarqueeSelectionRectangle::spanned(QPointF a, QPointF b) {
  return QRectF(QPointF(std::min(a.x(), b.x()), std::min(a.y(), b.y())),
                QSizeF(std::abs(b.x() - a.x()), std::abs(b.y() - a.y())));
}

void MarqueeSelectionRectangle::setRectangle(QRectF rectangle) {
  rectangle_ = rectangle;
  // Room for the outline's half width on every side.
  setGeometry(rectangle.adjusted(-1, -1, 1, 1).toAlignedRect());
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
  QPen outline(accent, 1.25, Qt::CustomDashLine, Qt::FlatCap, Qt::MiterJoin);
  // Dash lengths are in units of the line width: 5 on, 3 off in points.
  outline.setDashPattern({5 / 1.25, 3 / 1.25});
  painter.setPen(outline);
  painter.drawRect(local);
}

}  // namespace pictova
