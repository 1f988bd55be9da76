#pragma once

#include <QColor>
#include <QString>
#include <QWidget>
#include <functional>

namespace pictova {

// One marker of the stop track: an upward triangle over a ringed colour disc
// in a 44 x 44 hit area. It reports its drags in the track's coordinates and,
// when it has keyboard focus, Left and Right as steps and Delete as removal.
class GradientStopHandle : public QWidget {
  Q_OBJECT

 public:
  static constexpr int side = 44;

  explicit GradientStopHandle(QWidget* track);

  void setLook(const QColor& color, bool selected);
  bool isSelected() const { return selected_; }
  // What assistive technology reads as the marker's value ("40 percent").
  void setValueText(const QString& text) { valueText_ = text; }
  const QString& valueText() const { return valueText_; }

  // Every change of a drag: the pointer's x in the track and the horizontal
  // translation since the press.
  std::function<void(double pointerX, double translationX)> dragged;
  std::function<void()> released;
  // Left (-1) or Right (+1), with Shift held or not.
  std::function<void(int direction, bool large)> stepped;
  // Delete or Backspace.
  std::function<void()> deleteRequested;
  // Focus arrived from the keyboard (Tab, Shift+Tab).
  std::function<void()> focusedByKeyboard;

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
  QString valueText_;
  double pressX_ = 0;
  bool pressed_ = false;
};

}  // namespace pictova
