#pragma once

#include <QPainter>
#include <QRegion>

namespace pictova {

// Paints `region` a rectangle at a time, the painter clipped to each. Qt's
// raster engine draws an image or a fill within one rectangle at once, but
// within a region of several it goes span by span, handing the spans to its
// thread pool and waiting for them: the thin regions an edit repaints (the
// outline of a moved frame, the edges of a changed layer) cost much more
// that way than the pixels they hold.
template <class Paint>
void paintRectByRect(QPainter& painter, const QRegion& region, Paint paint) {
  for (const QRect& rect : region) {
    painter.setClipRect(rect);
    paint(rect);
  }
  painter.setClipping(false);
}

}  // namespace pictova
