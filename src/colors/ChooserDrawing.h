#pragma once

#include <QColor>
#include <QIcon>
#include <QRectF>

#include "model/RGBAColor.h"

class QPainter;

namespace pictova {

// An sRGB colour for drawing, components limited to 0...1.
QColor qColor(const RGBAColor& color);
// The eyedropper button's glyph: a picking crosshair in a ring, drawn so that
// it needs no icon theme or font.
QIcon pickerGlyph(const QColor& color, int size);
// The thin white outline around a colour control or swatch.
void drawControlOutline(QPainter& painter, const QRectF& area, double opacity);

}  // namespace pictova
