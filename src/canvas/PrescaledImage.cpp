#include "canvas/PrescaledImage.h"

#include <QPaintDevice>
#include <QPainter>

namespace pictova {

void PrescaledImage::paint(QPainter& painter, const QImage& image, const QRectF& target) {
  if (image.isNull() || target.isEmpty()) return;
  const qreal ratio = painter.device()->devicePixelRatioF();
  if (image.cacheKey() != sourceKey_ || target != target_ || ratio != ratio_) {
    sourceKey_ = image.cacheKey();
    target_ = target;
    ratio_ = ratio;
    // Drawn as the widget would draw it, at the same fraction of a pixel, so
    // that the copy shows the very pixels a direct smooth draw would.
    const QRectF onDevice(target.topLeft() * ratio, target.size() * ratio);
    covered_ = onDevice.toAlignedRect();
    scaled_ = QImage(covered_.size(), QImage::Format_ARGB32_Premultiplied);
    scaled_.fill(Qt::transparent);
    QPainter scaling(&scaled_);
    scaling.setRenderHint(QPainter::SmoothPixmapTransform);
    scaling.drawImage(onDevice.translated(-covered_.topLeft()), image);
    scaling.end();
    scaled_.setDevicePixelRatio(ratio);
  }
  painter.drawImage(QPointF(covered_.topLeft()) / ratio, scaled_);
}

}  // namespace pictova
