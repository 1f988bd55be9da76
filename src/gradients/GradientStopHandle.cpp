/*
 * Draws the marker for one gradient stop and reports input through callbacks, holding no gradient
 * itself. The owner supplies colour and selection through setLook() and moves the marker, since a
 * drag here only reports positions. Each callback is tested before use and may be left unset. A
 * small accessibility class, registered with the first marker, exposes the same state to assistive
 * technology.
 */
#include "gradients/GradientStopHandle.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace pictova {

namespace {

// The marker as assistive technology sees it: its label, its location as
// the value, and whether its stop is the selected one.
class StopHandleInterface : public QAccessibleWidget {
 public:
  explicit StopHandleInterface(GradientStopHandle* handle)
      : QAccessibleWidget(handle, QAccessible::Slider) {}

  // Only the value is answered here; the name and other texts come from the base class.
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return handle()->valueText();
    return QAccessibleWidget::text(kind);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.selectable = true;
    state.selected = handle()->isSelected();
    return state;
  }

 private:
  // The cast holds because makeInterface() creates this interface only for objects of that class.
  GradientStopHandle* handle() const { return static_cast<GradientStopHandle*>(widget()); }
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
  // Qt passes the class name with its namespace, so this string must change along with either name
  // or the marker falls back to the generic interface. Returning null lets Qt try other factories.
  if (className == QLatin1String("pictova::GradientStopHandle"))
    return new StopHandleInterface(static_cast<GradientStopHandle*>(object));
  return nullptr;
}

}  // namespace

GradientStopHandle::GradientStopHandle(QWidget* track) : QWidget(track) {
  // The static initialiser runs once per process, so further markers do not register the factory
  // again.
  static const bool accessible = [] {
    QAccessible::installFactory(makeInterface);
    return true;
  }();
  (void)accessible;
  setFixedSize(side, side);
  setCursor(Qt::SizeHorCursor);
  setFocusPolicy(Qt::StrongFocus);
}

void GradientStopHandle::setLook(const QColor& color, bool selected) {
  if (color == color_ && selected == selected_) return;
  color_ = color;
  selected_ = selected;
  update();
}

void GradientStopHandle::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QColor accent = palette().color(QPalette::Highlight);
  const QColor mark = selected_ ? accent : QColor(Qt::white);
  // The triangle points up at the colour band; the disc sits below it.
  const double cx = side / 2.0;
  QPainterPath triangle;
  triangle.moveTo(cx, 6);
  triangle.lineTo(cx + 4.5, 12);
  triangle.lineTo(cx - 4.5, 12);
  triangle.closeSubpath();
  painter.fillPath(triangle, mark);
  const QPointF centre(cx, 23);
  // A soft shadow from three discs, the largest and faintest first: radii 11.1, 10.4 and 9.7 with
  // alphas 12, 19 and 38, all shifted down by 1.
  for (int i = 3; i >= 1; --i) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 0, 38 / i));
    painter.drawEllipse(centre + QPointF(0, 1), 9 + i * 0.7, 9 + i * 0.7);
  }
  painter.setBrush(color_);
  painter.setPen(QPen(mark, selected_ ? 3 : 2));
  painter.drawEllipse(centre, 9, 9);
  if (hasFocus()) {
    QColor ring = accent;
    ring.setAlphaF(0.6f);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ring, 2));
    // The ring's inner edge is at 12.5 and the selected disc's outer edge at 10.5, so a gap stays
    // between them.
    painter.drawEllipse(centre, 13.5, 13.5);
  }
}

void GradientStopHandle::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  pressed_ = true;
  // Travel is measured in global coordinates because the marker may move under the pointer during
  // a drag, which would distort local distances.
  pressX_ = event->globalPosition().x();
  // The press itself reports a travel of 0, so the owner hears of it before any movement. The x
  // position is in the track's coordinates.
  if (dragged) dragged(mapToParent(event->position()).x(), 0);
}

void GradientStopHandle::mouseMoveEvent(QMouseEvent* event) {
  // Ignores movement while only another button is held, since pressed_ is set by the left one
  // alone.
  if (pressed_ && dragged)
    dragged(mapToParent(event->position()).x(), event->globalPosition().x() - pressX_);
}

void GradientStopHandle::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton || !pressed_) return;
  // Cleared before the callback, so the marker no longer counts as dragged while the owner reacts.
  pressed_ = false;
  if (released) released();
}

void GradientStopHandle::keyPressEvent(QKeyEvent* event) {
  const bool large = event->modifiers() & Qt::ShiftModifier;
  switch (event->key()) {
    case Qt::Key_Left:
    case Qt::Key_Right:
      if (stepped) stepped(event->key() == Qt::Key_Left ? -1 : 1, large);
      // Returning without the base class leaves the key accepted, so it does not travel on to the
      // parent, even with no callback set.
      return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
      if (deleteRequested) deleteRequested();
      return;
    default:
      QWidget::keyPressEvent(event);
  }
}

void GradientStopHandle::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  update();
  // Focus gained by a click is left out because the press already reports through `dragged`.
  const bool byKeyboard =
      event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
  if (byKeyboard && focusedByKeyboard) focusedByKeyboard();
}

void GradientStopHandle::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  update();
}

}  // namespace pictova
