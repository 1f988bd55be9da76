/*
 * Redirects wheel events from controls to the scroll area around them. makeScrollingColumn() marks
 * an area with a dynamic property and installs a single filter on the application. For each wheel
 * or show event the filter checks the kind of control, then climbs its parents to find a marked
 * area. A show event adjusts the focus policy, while a wheel event is either left to the control
 * or sent on to the column's viewport.
 */
#include "ui/ScrollingColumn.h"

#include <QAbstractScrollArea>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QScrollBar>
#include <QWheelEvent>

namespace pictova {

namespace {

constexpr const char* columnProperty = "pictovaScrollingColumn";

bool changesValueByWheel(const QObject* widget) {
  // A scroll bar is a QAbstractSlider too, but scrolling is its purpose, so it keeps the wheel.
  return qobject_cast<const QComboBox*>(widget) || qobject_cast<const QAbstractSpinBox*>(widget) ||
         (qobject_cast<const QAbstractSlider*>(widget) && !qobject_cast<const QScrollBar*>(widget));
}

// A one-line text field does nothing with the wheel, yet keeps it from the
// column.
bool swallowsWheel(const QObject* widget) {
  // The editor inside a spin box or an editable combo box is left out, because the wheel there
  // concerns its parent.
  return qobject_cast<const QLineEdit*>(widget) && !changesValueByWheel(widget->parent());
}

// Finds the nearest marked ancestor. The climb ends at a window, so controls in a separate popup
// do not count as inside the column.
QAbstractScrollArea* enclosingColumn(const QWidget* control) {
  for (QWidget* parent = control->parentWidget(); parent && !parent->isWindow();
       parent = parent->parentWidget())
    if (parent->property(columnProperty).toBool()) return qobject_cast<QAbstractScrollArea*>(parent);
  return nullptr;
}

// One filter on the application serves every column, whatever controls its
// pages build and rebuild.
class ColumnWheelFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::Wheel && type != QEvent::Show) return false;
    const bool takesWheel = changesValueByWheel(watched);
    if (!takesWheel && !swallowsWheel(watched)) return false;
    auto* control = static_cast<QWidget*>(watched);
    QAbstractScrollArea* column = enclosingColumn(control);
    if (!column) return false;
    if (type == QEvent::Show) {
      if (!takesWheel) return false;
      // The wheel must not hand the control the focus on its way through.
      if (control->focusPolicy() == Qt::WheelFocus) control->setFocusPolicy(Qt::StrongFocus);
      return false;
    }
    if (takesWheel && control->hasFocus()) return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    QWidget* viewport = column->viewport();
    // The event is rebuilt because its local position must be in the viewport's coordinates;
    // deltas and phase are carried over unchanged. The viewport is neither kind of control tested
    // above, so the filter lets this event through.
    QWheelEvent scroll(viewport->mapFromGlobal(wheel->globalPosition()), wheel->globalPosition(),
                       wheel->pixelDelta(), wheel->angleDelta(), wheel->buttons(),
                       wheel->modifiers(), wheel->phase(), wheel->inverted(), wheel->source(),
                       wheel->pointingDevice());
    QCoreApplication::sendEvent(viewport, &scroll);
    return true;
  }
};

}  // namespace

void makeScrollingColumn(QAbstractScrollArea* column) {
  // The application owns the filter and deletes it. QPointer then reads as null, so a later
  // application object gets a new filter.
  static QPointer<ColumnWheelFilter> filter;
  if (!filter) {
    filter = new ColumnWheelFilter(qApp);
    qApp->installEventFilter(filter);
  }
  column->setProperty(columnProperty, true);
}

}  // namespace pictova
