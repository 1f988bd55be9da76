#pragma once

#include <QWidget>
#include <functional>
#include <optional>

namespace pictova {

// A draggable divider between two columns: a 9-pixel strip with a one-pixel
// line in its middle. It reports each drag as increments (the movement since
// its last report), never the running total; the owner keeps and clamps the
// column width.
class StableSplitDivider : public QWidget {
  Q_OBJECT

 public:
  static constexpr int thickness = 9;

  explicit StableSplitDivider(std::function<void(double)> onDrag, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  std::function<void(double)> onDrag_;
  std::optional<double> dragStart_;  // global x where the drag began
  double previousTranslation_ = 0;
};

}  // namespace pictova
