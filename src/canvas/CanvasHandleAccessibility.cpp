/*
 * Gives the invisible handle widgets a slider interface for assistive technology. Constructing a
 * handle makes sure the factory is installed, and the factory wraps a handle when Qt asks for its
 * interface. That interface keeps no state of its own: readings and steps go through the callbacks
 * and limits stored in the widget's value, and a callback left unset is tested for before it is
 * called.
 */
#include "canvas/CanvasHandleAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <cmath>

namespace pictova {

namespace {

class HandleInterface : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit HandleInterface(CanvasHandleAccessibility* handle)
      : QAccessibleWidget(handle, QAccessible::Slider) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast has to happen here, while the type is known: the value interface is a second base
    // at its own address, which a plain void pointer to this object would miss.
    if (type == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Value && value().text) return value().text();
    return QAccessibleWidget::text(kind);
  }

  QVariant currentValue() const override { return value().current ? value().current() : 0.0; }
  // A new value steps the handle once towards it: the canvas knows its own steps.
  void setCurrentValue(const QVariant& target) override {
    // Just the sign of the difference counts: from 40, a request for 90 and one for 41 both step
    // by +1. An equal or non-finite target does nothing.
    const double delta = target.toDouble() - currentValue().toDouble();
    if (value().adjust && delta != 0 && std::isfinite(delta)) value().adjust(delta > 0 ? 1 : -1);
  }
  QVariant maximumValue() const override { return value().maximum; }
  QVariant minimumValue() const override { return value().minimum; }
  QVariant minimumStepSize() const override { return value().step; }

  QStringList actionNames() const override { return {increaseAction(), decreaseAction()}; }
  void doAction(const QString& action) override {
    if (!value().adjust) return;
    if (action == increaseAction()) value().adjust(1);
    if (action == decreaseAction()) value().adjust(-1);
  }

 private:
  const CanvasHandleAccessibility::Value& value() const {
    return static_cast<CanvasHandleAccessibility*>(widget())->value();
  }
};

QAccessibleInterface* makeInterface(const QString& className, QObject* object) {
  // The class is matched by its qualified name as text, so renaming the class or its namespace
  // must change this string too.
  if (className == QLatin1String("pictova::CanvasHandleAccessibility"))
    return new HandleInterface(static_cast<CanvasHandleAccessibility*>(object));
  return nullptr;
}

}  // namespace

CanvasHandleAccessibility::CanvasHandleAccessibility(QWidget* parent) : QWidget(parent) {
  install();
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
}

void CanvasHandleAccessibility::install() {
  // The initialiser of a function's static runs once, so later handles don't install the factory
  // again.
  static const bool installed = [] {
    QAccessible::installFactory(makeInterface);
    return true;
  }();
  (void)installed;
}

}  // namespace pictova
