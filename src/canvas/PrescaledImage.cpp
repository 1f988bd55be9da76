#include "canvas/PrescaledImage.h"

#include <cairo.h>

#include <QPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>

#include "render/LayerGroupThreads.h"
#include "render/PixelBufferPool.h"

namespace pictova {

namespace {

// Device pixels worth a part of their own: a row of tiles across a
// composite's scaling, some 20 microseconds a tile.
constexpr std::int64_t smallestScaledPart = 64 * 512;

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

// `image` in a format whose words Cairo reads as they are.
QImage readable(const QImage& image) {
  return image.format() == QImage::Format_RGB32 ||
                 image.format() == QImage::Format_ARGB32_Premultiplied
             ? image
             : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A premultiplied image of `size` over memory from the renders' pixel pool:
// scaled as a render ends, it then takes pages another image left rather
// than fresh ones, which the system clears one by one as they are first
// written: on some machines a large screen's scaling waited 17 ms for them,
// forty times its copying. Its pixels are undefined.
QImage pooledImage(QSize size) {
  cairo_surface_t* surface = PixelBufferPool::createSurface(
      CAIRO_FORMAT_ARGB32, size.width(), size.height(), PixelBufferPool::Contents::undefined);
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    return {};
  }
  return QImage(
      cairo_image_surface_get_data(surface), size.width(), size.height(),
      cairo_image_surface_get_stride(surface), QImage::Format_ARGB32_Premultiplied,
      [](void* kept) { cairo_surface_destroy(static_cast<cairo_surface_t*>(kept)); }, surface);
}

}  // namespace

PrescaledImage PrescaledImage::of(const QImage& image, const QRectF& target, qreal ratio) {
  PrescaledImage prescaled;
  prescaled.sourceKey_ = image.cacheKey();
  prescaled.sourceSize_ = image.size();
  prescaled.target_ = target;
  prescaled.ratio_ = ratio;
  const QRectF onDevice(target.topLeft() * ratio, target.size() * ratio);
  prescaled.covered_ = onDevice.toAlignedRect();
  prescaled.opaque_ = !image.hasAlphaChannel() && QRectF(prescaled.covered_) == onDevice;
  prescaled.scaled_ = pooledImage(prescaled.covered_.size());
  prescaled.scale(readable(image), nullptr);
  prescaled.scaled_.setDevicePixelRatio(ratio);
  return prescaled;
}

PrescaledImage PrescaledImage::of(const QImage& image, const QRectF& target, qreal ratio,
                                  const PrescaledImage& before, const QRegion& changed) {
  if (before.scaled_.isNull() || before.sourceSize_ != image.size() || before.ratio_ != ratio ||
      before.target_ != target)
    return of(image, target, ratio);
  PrescaledImage prescaled = before;
  prescaled.sourceKey_ = image.cacheKey();
  prescaled.opaque_ = before.opaque_ && !image.hasAlphaChannel();
  if (changed.isEmpty()) return prescaled;
  // A device pixel blends the source pixels around the point it samples:
  // each changed rectangle reaches a little further on the device.
  const double perPixelX = target.width() * ratio / image.width();
  const double perPixelY = target.height() * ratio / image.height();
  const QPointF origin = target.topLeft() * ratio - QPointF(prescaled.covered_.topLeft());
  constexpr int reach = 2;
  QRegion device;
  for (const QRect& pixels : changed)
    device +=
        QRectF(origin.x() + (pixels.x() - reach) * perPixelX,
               origin.y() + (pixels.y() - reach) * perPixelY,
               (pixels.width() + 2 * reach) * perPixelX, (pixels.height() + 2 * reach) * perPixelY)
            .toAlignedRect()
            .adjusted(-1, -1, 1, 1);
  // A copy to scale into: the one before may still be shown.
  prescaled.scaled_ = pooledImage(before.scaled_.size());
  if (prescaled.scaled_.isNull()) return of(image, target, ratio);
  for (int y = 0; y < before.scaled_.height(); ++y)
    std::memcpy(prescaled.scaled_.scanLine(y), before.scaled_.constScanLine(y),
                std::size_t(before.scaled_.width()) * sizeof(quint32));
  prescaled.scaled_.setDevicePixelRatio(ratio);
  prescaled.scale(readable(image), &device);
  return prescaled;
}

void PrescaledImage::scale(const QImage& source, const QRegion* only) {
  // Smoothly stretched at the same fraction of a pixel as the widget would
  // draw it, by Cairo: it needs nothing of the application, so a render's
  // thread may scale as the application ends, and it hands no work to the
  // application's thread pool.
  const QRectF onDevice(target_.topLeft() * ratio_, target_.size() * ratio_);
  // Tile by tile, each cleared and drawn under its own clip: Cairo samples
  // the source from a point it picks within the pixels it composites, so
  // only the same tile scaled again gives the same bytes. Rows of tiles are
  // scaled at once on the composite-band threads, each with a context and
  // surfaces of its own over the same pixels.
  constexpr int tile = 64;
  const int rows = (scaled_.height() + tile - 1) / tile;
  LayerGroupThreads& threads = LayerGroupThreads::compositeBands();
  const int parts =
      threads.partsWorth(std::int64_t(scaled_.width()) * scaled_.height(), smallestScaledPart);
  threads.shareRange(rows, parts, [&](int, int firstRow, int endRow) {
    const auto from = cairoSurface(source);
    const auto to = cairoSurface(scaled_);
    cairo_t* cr = cairo_create(to.get());
    for (int y = firstRow * tile; y < std::min(endRow * tile, scaled_.height()); y += tile) {
      for (int x = 0; x < scaled_.width(); x += tile) {
        const QRect part = QRect(x, y, tile, tile) & scaled_.rect();
        if (only && !only->intersects(part)) continue;
        cairo_save(cr);
        cairo_rectangle(cr, part.x(), part.y(), part.width(), part.height());
        cairo_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_translate(cr, onDevice.x() - covered_.x(), onDevice.y() - covered_.y());
        cairo_scale(cr, onDevice.width() / source.width(), onDevice.height() / source.height());
        cairo_set_source_surface(cr, from.get(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BILINEAR);
        // The edge pixels reach the target's edges, as Qt draws them.
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_rectangle(cr, 0, 0, source.width(), source.height());
        cairo_fill(cr);
        cairo_restore(cr);
      }
    }
    cairo_destroy(cr);
    cairo_surface_flush(to.get());
  });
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
  const QPointF corner = QPointF(covered_.topLeft()) / ratio;
  if (!opaque_) return painter.drawImage(corner, scaled_);
  // The same words, every alpha full, read without one.
  QImage opaque(scaled_.constBits(), scaled_.width(), scaled_.height(), scaled_.bytesPerLine(),
                QImage::Format_RGB32);
  opaque.setDevicePixelRatio(ratio);
  painter.drawImage(corner, opaque);
}

}  // namespace pictova
