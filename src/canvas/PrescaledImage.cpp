#include "canvas/PrescaledImage.h"

#include <cairo.h>

#include <QPaintDevice>
#include <QPainter>
#include <cmath>
#include <memory>
#include <utility>

namespace pictova {

namespace {

// A Cairo surface over an image's own pixels, which Qt and Cairo lay out
// alike: premultiplied 32-bit words, or the same words with an unused alpha.
std::unique_ptr<cairo_surface_t, void (*)(cairo_surface_t*)> cairoSurface(const QImage& image) {
  const cairo_format_t format =
      image.format() == QImage::Format_RGB32 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32;
  return {
      cairo_image_surface_create_for_data(const_cast<uchar*>(image.constBits()), format,
                                          image.width(), image.height(), int(image.bytesPerLine())),
      cairo_surface_destroy};
}

}  // namespace

PrescaledImage PrescaledImage::of(const QImage& image, const QRectF& target, qreal ratio) {
  PrescaledImage prescaled;
  prescaled.sourceKey_ = image.cacheKey();
  prescaled.target_ = target;
  prescaled.ratio_ = ratio;
  // Smoothly stretched at the same fraction of a pixel as the widget would
  // draw it, by Cairo: it needs nothing of the application, so a render's
  // thread may scale as the application ends, and it hands no work to the
  // application's thread pool.
  const QRectF onDevice(target.topLeft() * ratio, target.size() * ratio);
  prescaled.covered_ = onDevice.toAlignedRect();
  QImage& scaled = prescaled.scaled_;
  scaled = QImage(prescaled.covered_.size(), QImage::Format_ARGB32_Premultiplied);
  scaled.fill(Qt::transparent);
  const QImage source = image.format() == QImage::Format_RGB32 ||
                                image.format() == QImage::Format_ARGB32_Premultiplied
                            ? image
                            : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const auto from = cairoSurface(source);
  const auto to = cairoSurface(scaled);
  cairo_t* cr = cairo_create(to.get());
  cairo_translate(cr, onDevice.x() - prescaled.covered_.x(), onDevice.y() - prescaled.covered_.y());
  cairo_scale(cr, onDevice.width() / source.width(), onDevice.height() / source.height());
  cairo_set_source_surface(cr, from.get(), 0, 0);
  cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
  // The edge pixels reach the target's edges, as Qt draws them.
  cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
  cairo_rectangle(cr, 0, 0, source.width(), source.height());
  cairo_fill(cr);
  cairo_destroy(cr);
  cairo_surface_flush(to.get());
  scaled.setDevicePixelRatio(ratio);
  return prescaled;
}

void PrescaledImage::adopt(PrescaledImage prescaled, const QImage& image) {
  *this = std::move(prescaled);
  sourceKey_ = image.cacheKey();
}

bool PrescaledImage::moveTo(const QRectF& target) {
  if (target == target_) return true;
  if (target.size() != target_.size()) return false;
  const QPointF shift = (target.topLeft() - target_.topLeft()) * ratio_;
  const QPoint pixels = shift.toPoint();
  // Within rounding of the points' arithmetic: no visible fraction of a pixel.
  constexpr double rounding = 1e-6;
  if (std::abs(shift.x() - pixels.x()) > rounding || std::abs(shift.y() - pixels.y()) > rounding)
    return false;
  target_ = target;
  covered_.translate(pixels);
  return true;
}

void PrescaledImage::paint(QPainter& painter, const QImage& image, const QRectF& target) {
  if (image.isNull() || target.isEmpty()) return;
  const qreal ratio = painter.device()->devicePixelRatioF();
  if (image.cacheKey() != sourceKey_ || ratio != ratio_ || !moveTo(target))
    *this = of(image, target, ratio);
  painter.drawImage(QPointF(covered_.topLeft()) / ratio, scaled_);
}

}  // namespace pictova
