#pragma once

#include <QColor>
#include <QRectF>

#include "model/RGBAColor.h"

class QPainter;

namespace pictova {

// An sRGB colour for drawing, components limited to 0...1.
QColor qColor(const RGBAColor& color);
// The thin white outline around a colour control or swatch.
void drawControlOutline(QPainter& painter, const QRectF& area, double opacity);

}  // namespace pictova
