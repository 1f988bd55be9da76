#pragma once

#include <QImage>
#include <QWidget>

namespace pictova {

// The soft shadow under the artboard (black at 16 %, blurred by 20 points,
// 8 points down), drawn from a bitmap made once per artboard size. A graphics
// effect on the artboard itself would blur the whole artboard again for every
// frame of a drag.
class ArtboardShadow : public QWidget {
  Q_OBJECT

 public:
  static constexpr int blur = 20;
  static constexpr int offsetY = 8;

  explicit ArtboardShadow(QWidget* parent = nullptr);

  // Places the shadow under an artboard with this frame (parent coordinates).
  void place(const QRect& artboard);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage image_;
};

}  // namespace pictova
