#pragma once

#include <QColor>
#include <QPen>

namespace pictova {

// A canvas outline pen: butt caps, miter joins (limit 10), and when `on` is
// positive a dash pattern of `on` and `off` points whatever the pen's width.
inline QPen canvasOutlinePen(const QColor& colour, double width, double on = 0, double off = 0) {
  QPen pen(colour, width, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
  pen.setMiterLimit(10);
  if (on > 0) pen.setDashPattern({on / width, off / width});
  return pen;
}

}  // namespace pictova
