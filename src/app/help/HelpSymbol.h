#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <cstdint>
#include <span>
#include <string_view>

namespace pictova {

// A named symbol ("magnifyingglass") drawn in one colour into a square of
// `size` logical pixels at the given device pixel ratio. A null pixmap for a
// name the symbol catalogue does not know.
// An SVG document drawn into a square image of `pixels` pixels; a null image
// when librsvg cannot read it.
QImage renderedSVGImage(std::span<const std::uint8_t> svg, int pixels);

QPixmap helpSymbolPixmap(std::string_view name, int size, const QColor& color,
                         qreal devicePixelRatio);

}  // namespace pictova
