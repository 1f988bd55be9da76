#pragma once

#include <QRectF>
#include <QWidget>

namespace pictova {

// The marquee as drawn over the canvas: a faint accent fill with a dashed
// accent outline. It takes no pointer events.
class MarqueeSelectionRectangle : public QWidget {
  Q_OBJECT

 public:
  explicit MarqueeSelectionRectangle(QWidget* parent = nullptr);

  // The rectangle spanned by two points, in the parent's coordinates.
  static QRectF spanned(QPointF a, QPointF b);
  void setRectangle(QRectF rectangle);
  QRectF rectangle() const { return rectangle_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QRectF rectangle_;
};

}  // namespace pictova
