/*
 * Draws one draggable colour point and turns mouse and key input into callbacks. It never moves
 * itself or touches a gradient: a left press fixes the start, each move reports the distance from
 * it, and the owner decides what follows. The callbacks are optional and are tested before each
 * call.
 */
#include "gradients/FreeformGradientPointControl.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace pictova {

FreeformGradientPointControl::FreeformGradientPointControl(QWidget* surface) : QWidget(surface) {
  setFixedSize(side, side);
  setFocusPolicy(Qt::StrongFocus);
  setCursor(Qt::OpenHandCursor);
  // The hit area is the circle filling the frame.
  setMask(QRegion(rect(), QRegion::Ellipse));
}

void FreeformGradientPointControl::setLook(const QColor& color, bool selected, bool usesProxy) {
  // An unchanged look costs no repaint, so the owner can call this for every handle on each
  // refresh.
  if (color == color_ && selected == selected_ && usesProxy == usesProxy_) return;
  color_ = color;
  selected_ = selected;
  usesProxy_ = usesProxy;
  update();
}

void FreeformGradientPointControl::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QPointF centre(side / 2.0, side / 2.0);
  const QColor primary = palette().color(QPalette::WindowText);
  const QColor accent = palette().color(QPalette::Highlight);
  if (usesProxy_) {
    QColor ring = primary;
    ring.setAlphaF(0.75);
    QPen dashed(ring, 1.5, Qt::CustomDashLine, Qt::FlatCap);
    // Dash lengths count in pen widths, so dividing by 1.5 gives dashes of 3 pixels and gaps of 2.
    dashed.setDashPattern({3 / 1.5, 2 / 1.5});
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 15, 15);
  }
  // A soft shadow under the disc, one point down.
  for (int i = 3; i >= 1; --i) {
    painter.setPen(Qt::NoPen);
    // Drawn from the outside in: radii 14, 13 and 12 with alpha 12, 19 and 38, whose overlap
    // darkens toward the disc.
    painter.setBrush(QColor(0, 0, 0, 38 / i));
    painter.drawEllipse(centre + QPointF(0, 1), 11 + i, 11 + i);
  }
  painter.setBrush(color_);
  if (selected_) {
    painter.setPen(QPen(accent, 3));
  } else {
    QColor outline = primary;
    outline.setAlphaF(0.9);
    painter.setPen(QPen(outline, 2));
  }
  painter.drawEllipse(centre, 11, 11);
  if (selected_) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(primary);
    painter.drawEllipse(centre, 2.5, 2.5);
  }
}

void FreeformGradientPointControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Global coordinates keep the distance right while the owner moves this widget under the
  // pointer; local ones would shift with each move.
  pressAt_ = event->globalPosition();
  pressedInside_ = true;
  setFocus(Qt::MouseFocusReason);
  setCursor(Qt::ClosedHandCursor);
  if (pressed) pressed();
}

void FreeformGradientPointControl::mouseMoveEvent(QMouseEvent* event) {
  if (pressedInside_ && dragged) dragged(event->globalPosition() - pressAt_);
}

void FreeformGradientPointControl::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressedInside_) return;
  pressedInside_ = false;
  setCursor(Qt::OpenHandCursor);
  if (released) released();
}

void FreeformGradientPointControl::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
      // Arrow keys end here even without a callback; other keys go to QWidget, which lets them
      // travel on to the parent.
      if (nudged) nudged(event->key(), event->modifiers() & Qt::ShiftModifier);
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void FreeformGradientPointControl::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
}

void FreeformGradientPointControl::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

}  // namespace pictova
