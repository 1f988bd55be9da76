#pragma once

#include <QPainter>
#include <QSize>
#include <QSizeF>

namespace pictova {

// The light and dark squares shown behind artwork without a background; the
// top-left square is light, squares of the last row and column may overhang.
struct TransparencyCheckerboard {
  double squareSize = 16;

  // Columns and rows of squares covering `size`.
  QSize squareCount(QSizeF size) const;
  void paint(QPainter& painter, QSizeF size) const;
};

}  // namespace pictova
