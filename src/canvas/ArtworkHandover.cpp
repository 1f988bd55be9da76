/*
 * Keeps a picture of the artwork's visible part and shows it moved and scaled as the artboard
 * changes. noteVisible records where the viewport lies, capture renders that area, and paint
 * stretches it to the current artboard.
 */
#include "canvas/ArtworkHandover.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "canvas/RectByRectPainting.h"

namespace pictova {

void ArtworkHandover::noteVisible(const QRect& visible, const QRect& artboard) {
  if (artboard.isEmpty()) return;
  // Both axes are divided by the width, and capture multiplies by it again. A centre 200 right and
  // 100 below the corner of a 400-wide artboard becomes (0.5, 0.25).
  visibleCentre_ = (QRectF(visible).center() - QPointF(artboard.topLeft())) / artboard.width();
  visibleSize_ = visible.size();
}

void ArtworkHandover::capture(const QRect& artboard, QSize size, double pixelRatio,
                              const std::function<void(QPainter&)>& paint) {
  clear();
  QRectF visible{QPointF(), QSizeF(visibleSize_)};
  visible.moveCenter(QPointF(artboard.topLeft()) + visibleCentre_ * artboard.width());
  const QRect area = visible.toAlignedRect() & QRect(QPoint(), size);
  if (area.isEmpty() || artboard.isEmpty()) return;
  // The longer side is held to largestSide, at the cost of sharpness.
  const double scale =
      std::min(pixelRatio, double(largestSide) / std::max(area.width(), area.height()));
  picture_ = QImage(std::max(1, int(std::ceil(area.width() * scale))),
                    std::max(1, int(std::ceil(area.height() * scale))),
                    QImage::Format_ARGB32_Premultiplied);
  picture_.fill(Qt::transparent);
  QPainter painter(&picture_);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.scale(scale, scale);
  // Moves the area's corner to the picture's origin, so `paint` can draw in widget coordinates.
  painter.translate(-area.topLeft());
  paint(painter);
  area_ = area;
  artboard_ = artboard;
}

void ArtworkHandover::paint(QPainter& painter, const QRegion& region, const QRect& artboard) const {
  if (picture_.isNull()) return;
  // The kept area, moved and scaled as the artboard was.
  const double scale = double(artboard.width()) / artboard_.width();
  const QPointF offset = QPointF(area_.topLeft() - artboard_.topLeft()) * scale;
  const QRectF target(QPointF(artboard.topLeft()) + offset, QSizeF(area_.size()) * scale);
  // Each rectangle from its own part of the picture: drawn whole, a picture
  // stretched far past the widget's visible part takes seconds.
  const double pixelsPerPoint = picture_.width() / target.width();
  painter.save();
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  paintRectByRect(painter, region, [&](const QRect& rect) {
    const QRectF part = target & QRectF(rect);
    if (part.isEmpty()) return;
    // For a picture 1600 pixels wide on an 800-point target, a part starting 50 points in reads
    // from pixel 100.
    const QRectF source((part.topLeft() - target.topLeft()) * pixelsPerPoint,
                        part.size() * pixelsPerPoint);
    painter.drawImage(part, picture_, source);
  });
  painter.restore();
}

}  // namespace pictova
