#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <string_view>

class QPainter;

namespace pictova {

// A named symbol of the symbol catalogue drawn in one colour, `size` logical
// pixels square, as the shared interface symbols draw it; a null pixmap for
// an unknown name. Drawn once per name, size and colour.
QPixmap sidebarSymbol(std::string_view name, int size, const QColor& color,
                      qreal devicePixelRatio = 2);
QIcon sidebarSymbolIcon(std::string_view name, const QColor& color);
// Draws the symbol centred in `frame`, at the painter's pixel ratio.
void drawSidebarSymbol(QPainter& painter, const QRect& frame, std::string_view name, int size,
                       const QColor& color);

}  // namespace pictova
