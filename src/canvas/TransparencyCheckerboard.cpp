/*
 * Paints a checkerboard by filling the area dark and laying the light squares over it.
 */
#include "canvas/TransparencyCheckerboard.h"

#include <cmath>

namespace pictova {

QSize TransparencyCheckerboard::squareCount(QSizeF size) const {
  // Written as a negation so that NaN is turned away along with zero and negative sizes. Otherwise
  // counts round up: 40 by 20 with squares of 16 gives 3 by 2.
  if (!(squareSize > 0)) return {0, 0};
  return {static_cast<int>(std::ceil(std::max(0.0, size.width()) / squareSize)),
          static_cast<int>(std::ceil(std::max(0.0, size.height()) / squareSize))};
}

void TransparencyCheckerboard::paint(QPainter& painter, QSizeF size) const {
  painter.fillRect(QRectF(QPointF(0, 0), size), QColor::fromRgbF(0.78f, 0.78f, 0.78f));
  const QColor light = QColor::fromRgbF(0.92f, 0.92f, 0.92f);
  const QSize count = squareCount(size);
  // Odd rows start one column in, which makes the squares alternate.
  for (int row = 0; row < count.height(); ++row)
    for (int column = row % 2; column < count.width(); column += 2)
      painter.fillRect(QRectF(column * squareSize, row * squareSize, squareSize, squareSize),
                       light);
}

}  // namespace pictova
