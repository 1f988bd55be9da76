#pragma once

#include <QWidget>

namespace pictova {

// A thin draggable divider between two columns. It reports each drag as
// increments (the change since its previous report), never the running total,
// so the owner can clamp the column width at every step.
class HelpSidebarDivider : public QWidget {
  Q_OBJECT

 public:
  static constexpr int width = 9;

  explicit HelpSidebarDivider(QWidget* parent = nullptr);

 signals:
  void dragged(double delta);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  double pressX_ = 0;
  double previousTranslation_ = 0;
  bool dragging_ = false;
};

}  // namespace pictova
