/*
 * Makes the drawing functions for library items. Each one keeps its own copy of the colour or
 * gradient, so it can be stored in a widget and run at a later repaint, whatever happens to the
 * model meanwhile.
 */
#include "colorlibrary/LibraryItemPainter.h"

#include <QPainter>

#include "colors/ChooserDrawing.h"
#include "gradients/GradientPreviewView.h"

namespace pictova {

LibraryItemPainter swatchPainter(const RGBAColor& color, double outlineOpacity) {
  return [color, outlineOpacity](QPainter& painter, const QRectF& area) {
    if (color.alpha < 1) {
      constexpr double square = 6;
      painter.fillRect(area, QColor(235, 235, 235));
      painter.save();
      // Squares at the right and bottom edges can overshoot: in an area 28 wide, one starts at 24
      // and would end at 30.
      painter.setClipRect(area);
      // Only the darker squares are drawn. Rows at 0, 12 and 24 start at x = 0, those at 6 and 18
      // start at x = 6, and each row then steps by 12.
      for (double y = 0; y < area.height(); y += square)
        for (double x = static_cast<int>(y / square) % 2 ? square : 0; x < area.width();
             x += 2 * square)
          painter.fillRect(QRectF(area.left() + x, area.top() + y, square, square),
                           QColor(190, 190, 190));
      painter.restore();
    }
    painter.fillRect(area, qColor(color));
    drawControlOutline(painter, area, outlineOpacity);
  };
}

LibraryItemPainter gradientPainter(const IconGradient& gradient, double cornerRadius) {
  return [gradient, cornerRadius](QPainter& painter, const QRectF& area) {
    paintGradientTile(painter, gradient, area, cornerRadius, 0.16, 6);
  };
}

}  // namespace pictova
