#pragma once

#include <QImage>
#include <cstdint>
#include <span>

namespace pictova {

// An SVG document drawn into a square image of `pixels` pixels, `scale` times
// the square's size about its centre; a null image when librsvg cannot read it.
QImage svgImage(std::span<const std::uint8_t> svg, int pixels, double scale = 1);

}  // namespace pictova
