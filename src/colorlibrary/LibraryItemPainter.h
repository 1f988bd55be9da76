#pragma once

#include <QRectF>
#include <functional>

#include "model/IconGradient.h"
#include "model/RGBAColor.h"

class QPainter;

namespace pictova {

// Draws one library item (a swatch or a gradient) into a rectangle; tiles and
// list rows share it.
using LibraryItemPainter = std::function<void(QPainter&, const QRectF&)>;

// The colour over a checkerboard (so transparency shows) with square corners,
// outlined in white at `outlineOpacity`.
LibraryItemPainter swatchPainter(const RGBAColor& color, double outlineOpacity);
// The gradient clipped to a rounded rectangle, outlined in white at 0.16.
LibraryItemPainter gradientPainter(const IconGradient& gradient, double cornerRadius);

}  // namespace pictova
