#include "canvas/PrescaledImage.h"

#include <QPaintDevice>
#include <QPainter>
#include <utility>

namespace pictova {

PrescaledImage PrescaledImage::of(const QImage& image, const QRectF& target, qreal ratio) {
  PrescaledImage prescaled;
  prescaled.sourceKey_ = image.cacheKey();
  prescaled.target_ = target;
  prescaled.ratio_ = ratio;
  // Drawn as the widget would draw it, at the same fraction of a pixel, so
  // that the copy shows the very pixels a direct smooth draw would.
  const QRectF onDevice(target.topLeft() * ratio, target.size() * ratio);
  prescaled.covered_ = onDevice.toAlignedRect();
  QImage& scaled = prescaled.scaled_;
  scaled = QImage(prescaled.covered_.size(), QImage::Format_ARGB32_Premultiplied);
  scaled.fill(Qt::transparent);
  QPainter scaling(&scaled);
  scaling.setRenderHint(QPainter::SmoothPixmapTransform);
  scaling.drawImage(onDevice.translated(-prescaled.covered_.topLeft()), image);
  scaling.end();
  scaled.setDevicePixelRatio(ratio);
  return prescaled;
}

void PrescaledImage::adopt(PrescaledImage prescaled, const QImage& image) {
  *this = std::move(prescaled);
  sourceKey_ = image.cacheKey();
}

void PrescaledImage::paint(QPainter& painter, const QImage& image, const QRectF& target) {
  if (image.isNull() || target.isEmpty()) return;
  const qreal ratio = painter.device()->devicePixelRatioF();
  if (image.cacheKey() != sourceKey_ || target != target_ || ratio != ratio_)
    *this = of(image, target, ratio);
  painter.drawImage(QPointF(covered_.topLeft()) / ratio, scaled_);
}

}  // namespace pictova
