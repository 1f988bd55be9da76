#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

namespace pictova::testing {

// Counts the paint events a widget gets, from now on.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
  int paints() const { return paints_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints_;
    return false;
  }

 private:
  int paints_ = 0;
};

}  // namespace pictova::testing
