#include "canvas/StackPicture.h"

#include <QPainter>
#include <cmath>

#include "canvas/PictureBuffers.h"
#include "render/LayerGroupThreads.h"

namespace pictova {

bool StackCanvas::wholePixels() const {
  return pixelRatio >= 1 && std::floor(pixelRatio) == pixelRatio;
}

QRect StackPicture::rect() const {
  if (image.isNull()) return {};
  return {origin, image.deviceIndependentSize().toSize()};
}

void StackPicture::paint(QPainter& painter) const {
  if (!image.isNull()) painter.drawImage(origin, image);
}

StackPicture StackPicture::draw(std::span<const Piece> pieces, const StackCanvas& canvas,
                                PictureBuffers& buffers, const std::atomic<bool>* abandoned) {
  // The pieces are placed in the artboard's points.
  QRectF extent;
  for (const Piece& piece : pieces) {
    if (const auto* picture = std::get_if<const StackPicture*>(&piece))
      extent |= QRectF((*picture)->rect().translated(-canvas.artboardOrigin));
    else if (const StackLayer* layer = std::get<const StackLayer*>(piece); layer->artwork)
      extent |= layer->artwork->bounds();
  }
  // A pixel more on every side for the smoothing at the edges.
  const QRect reach =
      extent.translated(canvas.artboardOrigin).toAlignedRect().adjusted(-1, -1, 1, 1);
  const QRect area = reach & QRect(QPoint(), canvas.size);
  if (extent.isEmpty() || area.isEmpty()) return {};
  const int ratio = static_cast<int>(canvas.pixelRatio);
  QImage image = buffers.transparentImage(area.size() * ratio, ratio);
  if (image.isNull()) return {};
  // Bands of rows drawn at once, each by a painter of its own: a stack of
  // hundreds of layers takes hundreds of milliseconds on one core, and each
  // pixel depends on the pieces' images alone.
  uchar* const pixels = image.bits();
  LayerGroupThreads& threads = LayerGroupThreads::compositeBands();
  const QPointF origin = canvas.artboardOrigin - area.topLeft();
  threads.shareRange(
      image.height(), threads.partsWorth(image.height(), 64), [&](int, int from, int to) {
        QImage band(pixels + qsizetype(from) * image.bytesPerLine(), image.width(), to - from,
                    image.bytesPerLine(), image.format());
        band.setDevicePixelRatio(ratio);
        QPainter painter(&band);
        painter.translate(origin - QPointF(0, double(from) / ratio));
        paint(painter, pieces, canvas, abandoned);
      });
  return {area.topLeft(), std::move(image), area != reach};
}

void StackPicture::paint(QPainter& painter, std::span<const Piece> pieces,
                         const StackCanvas& canvas, const std::atomic<bool>* abandoned) {
  for (const Piece& piece : pieces) {
    if (abandoned && abandoned->load(std::memory_order_relaxed)) return;
    if (const auto* picture = std::get_if<const StackPicture*>(&piece)) {
      if (!(*picture)->image.isNull())
        painter.drawImage((*picture)->origin - canvas.artboardOrigin, (*picture)->image);
    } else if (const StackLayer* layer = std::get<const StackLayer*>(piece); layer->artwork) {
      layer->artwork->paint(painter);
    }
  }
}

}  // namespace pictova
