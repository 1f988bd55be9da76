/*
 * Turns mouse drags and accessibility steps into colours written through a binding. Subclasses
 * supply the mapping from position or step to colour, and this class decides when to write,
 * repaint and report the end of an interaction. A drag writes at press, move and release but
 * reports its end once, on release. Assistive tools come in through an accessible object made by a
 * factory, which leads every change to adjust().
 */
#include "colors/ChooserControl.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QMouseEvent>

namespace pictova {
namespace {

// Presents the control as a slider whose value runs from 0 to 1. It stores nothing and reads the
// control at each query.
class ChooserControlAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit ChooserControlAccessible(ChooserControl* control)
      : QAccessibleWidget(control, QAccessible::Slider) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast matters: with two base classes the value interface lies at a different address than
    // `this`, and a void pointer can no longer be adjusted.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value) return QString::fromStdString(control()->valueText());
    return QAccessibleWidget::text(kind);
  }
  QStringList actionNames() const override {
    return QAccessibleWidget::actionNames() << increaseAction() << decreaseAction();
  }
  void doAction(const QString& name) override {
    if (name == increaseAction())
      control()->adjust(1);
    else if (name == decreaseAction())
      control()->adjust(-1);
    else
      QAccessibleWidget::doAction(name);
  }

  QVariant currentValue() const override { return control()->valueFraction(); }
  // A value set directly becomes the step in its direction.
  void setCurrentValue(const QVariant& value) override {
    // Only the direction counts. With the value at 0.4, a request for 0.9 makes one step up, not a
    // jump to 0.9; an equal value does nothing.
    const double wanted = value.toDouble();
    const double now = control()->valueFraction();
    if (wanted > now)
      control()->adjust(1);
    else if (wanted < now)
      control()->adjust(-1);
  }
  QVariant maximumValue() const override { return 1.0; }
  QVariant minimumValue() const override { return 0.0; }
  QVariant minimumStepSize() const override { return 0.0; }

 private:
  ChooserControl* control() const { return static_cast<ChooserControl*>(widget()); }
};

// Qt asks the installed factories about objects of other classes too; null leaves those to the
// others.
QAccessibleInterface* chooserControlAccessible(const QString&, QObject* object) {
  if (auto* control = qobject_cast<ChooserControl*>(object))
    return new ChooserControlAccessible(control);
  return nullptr;
}

}  // namespace

ChooserControl::ChooserControl(Binding<HSBAColor> color, std::function<void()> onInteractionEnded,
                               QWidget* parent)
    : QWidget(parent),
      color_(std::move(color)),
      onInteractionEnded_(std::move(onInteractionEnded)) {
  // The factory is global to the application, so the static initializer installs it just once,
  // with the first control.
  static const bool factoryInstalled = [] {
    QAccessible::installFactory(chooserControlAccessible);
    return true;
  }();
  (void)factoryInstalled;
  setCursor(Qt::CrossCursor);
}

// A step is a whole interaction, so its end is reported right after the write. Direction 0 neither
// writes nor reports.
void ChooserControl::adjust(int direction) {
  if (direction == 0) return;
  color_.set(stepped(direction));
  update();
  onInteractionEnded_();
}

void ChooserControl::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = true;
  pick(event->position());
}

void ChooserControl::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) pick(event->position());
}

void ChooserControl::mouseReleaseEvent(QMouseEvent* event) {
  // Releasing another button during a drag does not end it. A release without a drag is ignored,
  // so no end is reported without a beginning.
  if (!dragging_ || event->button() != Qt::LeftButton) return;
  dragging_ = false;
  // The final position is written before the end is reported, so the callback finds the last
  // colour in the binding.
  pick(event->position());
  onInteractionEnded_();
}

void ChooserControl::pick(QPointF location) {
  // A position that yields no colour leaves the bound one unchanged, but the drag goes on.
  if (const auto picked = colorAt(location)) {
    color_.set(*picked);
    update();
  }
}

}  // namespace pictova
