#pragma once

#include <QEvent>
#include <QObject>
#include <QPaintEvent>
#include <QRegion>
#include <QWidget>

namespace pictova::testing {

// Counts the paint events a widget gets, from now on.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(QWidget* widget) : QObject(widget) { widget->installEventFilter(this); }
  int paints() const { return paints_; }
  // What the last of them repainted.
  const QRegion& lastRegion() const { return lastRegion_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++paints_;
      lastRegion_ = static_cast<QPaintEvent*>(event)->region();
    }
    return false;
  }

 private:
  int paints_ = 0;
  QRegion lastRegion_;
};

}  // namespace pictova::testing
