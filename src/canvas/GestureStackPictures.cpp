#include "canvas/GestureStackPictures.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <system_error>
#include <thread>

#include "render/LayerGroupThreads.h"

namespace pictova {

namespace {

bool blendsNormally(const GestureStackPictures::Layer& layer) {
  return !layer.artwork || layer.artwork->mode == QPainter::CompositionMode_SourceOver;
}

}  // namespace

GestureStackPictures::~GestureStackPictures() { abandonPreparation(); }

std::optional<GestureStackPictures::Stills> GestureStackPictures::stillsOf(
    const std::vector<Layer>& layers, const Canvas& canvas) {
  const auto isMoving = [](const Layer& layer) { return layer.moving; };
  const auto lowest = std::find_if(layers.begin(), layers.end(), isMoving);
  if (lowest == layers.end()) return std::nullopt;
  const auto above = std::find_if(layers.rbegin(), layers.rend(), isMoving).base();
  // Whole device pixels per point keep the pictures on the screen's pixels.
  const bool wholePixels =
      canvas.pixelRatio >= 1 && std::floor(canvas.pixelRatio) == canvas.pixelRatio;
  if (!wholePixels || !std::all_of(layers.begin(), lowest, blendsNormally) ||
      !std::all_of(above, layers.end(), blendsNormally))
    return std::nullopt;
  return Stills{canvas, {layers.begin(), lowest}, {above, layers.end()}};
}

bool GestureStackPictures::paint(QPainter& painter, const std::vector<Layer>& layers,
                                 const Canvas& canvas) {
  std::optional<Stills> stills = stillsOf(layers, canvas);
  if (!stills) return false;
  if (drawnFor_ != stills) {
    const bool drawnAhead = preparing_ && preparing_->stills == *stills;
    pictures_ = drawnAhead ? prepared_.get() : draw(*stills, nullptr);
    if (!drawnAhead) ++drawings_;
    abandonPreparation();
    drawnFor_ = std::move(stills);
  }
  paintPicture(painter, pictures_.beneath);
  painter.save();
  painter.translate(canvas.artboardOrigin);
  const auto moving = layers.begin() + std::ptrdiff_t(drawnFor_->beneath.size());
  const auto above = layers.end() - std::ptrdiff_t(drawnFor_->above.size());
  for (auto layer = moving; layer != above; ++layer)
    if (layer->artwork) layer->artwork->paint(painter);
  painter.restore();
  paintPicture(painter, pictures_.above);
  return true;
}

void GestureStackPictures::prepare(const std::vector<Layer>& layers, const Canvas& canvas) {
  std::optional<Stills> stills = stillsOf(layers, canvas);
  if (!stills) return clear();
  if (drawnFor_ == stills || (preparing_ && preparing_->stills == *stills)) return;
  clear();
  auto preparation = std::make_shared<Preparation>();
  preparation->stills = std::move(*stills);
  std::future<Pictures> drawn = preparation->drawn.get_future();
  try {
    std::thread([preparation] {
      try {
        preparation->drawn.set_value(draw(preparation->stills, &preparation->abandoned));
      } catch (...) {
        preparation->drawn.set_exception(std::current_exception());
      }
    }).detach();
  } catch (const std::system_error&) {
    return;  // the gesture's first frame draws them
  }
  ++drawings_;
  preparing_ = std::move(preparation);
  prepared_ = std::move(drawn);
}

void GestureStackPictures::clear() {
  abandonPreparation();
  drawnFor_.reset();
  pictures_ = {};
}

void GestureStackPictures::abandonPreparation() {
  // The thread holds what it draws with; its pictures are left to it.
  if (preparing_) preparing_->abandoned = true;
  preparing_.reset();
  prepared_ = {};
}

GestureStackPictures::Pictures GestureStackPictures::draw(const Stills& stills,
                                                          const std::atomic<bool>* abandoned) {
  // Each is drawn on a core, then shared out in bands.
  auto aboveDrawn = std::async(std::launch::async | std::launch::deferred,
                               [&] { return draw(stills.above, stills.canvas, abandoned); });
  Picture beneath = draw(stills.beneath, stills.canvas, abandoned);
  return {std::move(beneath), aboveDrawn.get()};
}

GestureStackPictures::Picture GestureStackPictures::draw(std::span<const Layer> layers,
                                                         const Canvas& canvas,
                                                         const std::atomic<bool>* abandoned) {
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
                       for (const Layer& layer : layers) {
                         if (abandoned && abandoned->load(std::memory_order_relaxed)) return;
                         if (layer.artwork) layer.artwork->paint(painter);
                       }
                     });
  return {area.topLeft(), std::move(image)};
}

void GestureStackPictures::paintPicture(QPainter& painter, const Picture& picture) {
  if (picture.image.isNull()) return;
  painter.drawImage(picture.origin, picture.image);
}

}  // namespace pictova
