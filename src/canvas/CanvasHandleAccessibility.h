#pragma once

#include <QString>
#include <QWidget>
#include <functional>

namespace pictova {

// An invisible stand-in for one handle painted on the canvas, so that
// assistive technology finds it: it sits over the handle, carries its label,
// value and help, and offers the value interface, whose increase and
// decrease step the handle (the canvas draws and hit-tests the handle itself).
class CanvasHandleAccessibility : public QWidget {
  Q_OBJECT

 public:
  struct Value {
    std::function<double()> current;
    std::function<QString()> text;
    std::function<void(int direction)> adjust;  // +1 or −1
    double step = 1;
    double minimum = 0;
    double maximum = 0;
  };

  explicit CanvasHandleAccessibility(QWidget* parent = nullptr);

  // Makes the value interface available; once per program.
  static void install();

  void setValue(Value value) { value_ = std::move(value); }
  const Value& value() const { return value_; }

 private:
  Value value_;
};

}  // namespace pictova
