#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <string_view>

namespace pictova {

// A named symbol of the symbol catalogue drawn in one colour, `size` logical
// pixels square; a null pixmap for an unknown name. Kept to this one call so
// the sidebar can move to the shared interface symbol without other changes.
QPixmap sidebarSymbol(std::string_view name, int size, const QColor& color,
                      qreal devicePixelRatio = 2);
QIcon sidebarSymbolIcon(std::string_view name, const QColor& color);

}  // namespace pictova
