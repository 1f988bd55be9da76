#include "canvas/GestureStackPictures.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <future>

#include "render/LayerGroupThreads.h"

namespace pictova {

namespace {

bool blendsNormally(const GestureStackPictures::Layer& layer) {
  return !layer.artwork || layer.artwork->mode == QPainter::CompositionMode_SourceOver;
}

}  // namespace

bool GestureStackPictures::paint(QPainter& painter, const std::vector<Layer>& layers,
                                 const Canvas& canvas) {
  const auto isMoving = [](const Layer& layer) { return layer.moving; };
  const auto lowest = std::find_if(layers.begin(), layers.end(), isMoving);
  if (lowest == layers.end()) return false;
  const auto above = std::find_if(layers.rbegin(), layers.rend(), isMoving).base();
  // Whole device pixels per point keep the pictures on the screen's pixels.
  const bool wholePixels =
      canvas.pixelRatio >= 1 && std::floor(canvas.pixelRatio) == canvas.pixelRatio;
  if (!wholePixels || !std::all_of(layers.begin(), lowest, blendsNormally) ||
      !std::all_of(above, layers.end(), blendsNormally))
    return false;

  Stills stills{canvas, {layers.begin(), lowest}, {above, layers.end()}};
  if (drawnFor_ != stills) {
    // The gesture's first frame waits for both: each is drawn on a core.
    auto aboveDrawn = std::async(std::launch::async | std::launch::deferred,
                                 [&] { return draw(stills.above, canvas); });
    beneath_ = draw(stills.beneath, canvas);
    above_ = aboveDrawn.get();
    drawnFor_ = std::move(stills);
  }
  paintPicture(painter, beneath_);
  painter.save();
  painter.translate(canvas.artboardOrigin);
  for (auto layer = lowest; layer != above; ++layer)
    if (layer->artwork) layer->artwork->paint(painter);
  painter.restore();
  paintPicture(painter, above_);
  return true;
}

void GestureStackPictures::clear() {
  drawnFor_.reset();
  beneath_ = {};
  above_ = {};
}

GestureStackPictures::Picture GestureStackPictures::draw(std::span<const Layer> layers,
                                                         const Canvas& canvas) {
  QRectF extent;
  for (const Layer& layer : layers)
    if (layer.artwork) extent |= layer.artwork->bounds();
  // A pixel more on every side for the smoothing at the edges.
  const QRect area =
      extent.translated(canvas.artboardOrigin).toAlignedRect().adjusted(-1, -1, 1, 1) &
      QRect(QPoint(), canvas.size);
  if (extent.isEmpty() || area.isEmpty()) return {};
  const int ratio = static_cast<int>(canvas.pixelRatio);
  QImage image(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  // Bands of rows drawn at once, each by a painter of its own: a stack of
  // hundreds of layers takes hundreds of milliseconds on one core, and each
  // pixel depends on the layers' images alone.
  uchar* const pixels = image.bits();
  LayerGroupThreads& threads = LayerGroupThreads::compositeBands();
  const QPointF origin = canvas.artboardOrigin - area.topLeft();
  threads.shareRange(image.height(), threads.partsWorth(image.height(), 64),
                     [&](int, int from, int to) {
                       QImage band(pixels + qsizetype(from) * image.bytesPerLine(), image.width(),
                                   to - from, image.bytesPerLine(), image.format());
                       band.setDevicePixelRatio(ratio);
                       QPainter painter(&band);
                       painter.translate(origin - QPointF(0, double(from) / ratio));
                       for (const Layer& layer : layers)
                         if (layer.artwork) layer.artwork->paint(painter);
                     });
  return {area.topLeft(), std::move(image)};
}

void GestureStackPictures::paintPicture(QPainter& painter, const Picture& picture) {
  if (picture.image.isNull()) return;
  painter.drawImage(picture.origin, picture.image);
}

}  // namespace pictova
