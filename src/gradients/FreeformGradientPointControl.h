#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>
#include <functional>

namespace pictova {

// One freeform colour point on the design surface: a 44 x 44 focusable handle
// with the point's colour in a ringed disc, a dot when selected, and a dashed
// ring when it is shown away from its true place. It reports its drags in
// the coordinates of its parent (the surface) and arrow keys as nudges.
class FreeformGradientPointControl : public QWidget {
  Q_OBJECT

 public:
  static constexpr int side = 44;

  explicit FreeformGradientPointControl(QWidget* surface);

  void setLook(const QColor& color, bool selected, bool usesProxy);
  bool isSelected() const { return selected_; }
  bool usesProxy() const { return usesProxy_; }

  // Pointer pressed, moved (translation since the press), released.
  std::function<void()> pressed;
  std::function<void(QPointF translation)> dragged;
  std::function<void()> released;
  // An arrow key (Qt::Key_Up, _Down, _Left, _Right), with Shift held or not.
  std::function<void(int key, bool large)> nudged;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QColor color_;
  bool selected_ = false;
  bool usesProxy_ = false;
  QPointF pressAt_;
  bool pressedInside_ = false;
};

}  // namespace pictova
