/*
 * Draws the layers of a gesture into one picture, then tells for later states of those layers
 * whether that picture, shifted, can stand for them. The layers and canvas it was drawn from are
 * kept beside it, and each later state is compared with them rather than with the frame before, so
 * rounding does not add up. An empty result means that the picture does not fit; otherwise the
 * place found is what painting takes.
 */
#include "canvas/MovingLayersPicture.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <utility>

namespace pictova {

std::optional<MovingLayersPicture> MovingLayersPicture::draw(
    std::span<const StackLayer> moving, std::size_t first, std::size_t layerCount,
    const StackCanvas& canvas, StillLayerRuns& runs, const std::atomic<bool>* abandoned) {
  if (moving.size() < 2 || !std::ranges::all_of(moving, &StackLayer::moving) ||
      !std::ranges::all_of(moving, &StackLayer::blendsNormally))
    return std::nullopt;
  int runsUsed = 0;
  StackPicture picture = runs.pictureOf(moving, first, layerCount, canvas, abandoned, runsUsed);
  // Moved, what the widget's edge cut off would show.
  if (picture.cut) return std::nullopt;
  return MovingLayersPicture({moving.begin(), moving.end()}, canvas, std::move(picture));
}

std::optional<QPoint> MovingLayersPicture::shiftTo(std::span<const StackLayer> now) const {
  if (now.size() != drawn_.size()) return std::nullopt;
  std::optional<QPointF> shift;  // in the artboard's points
  for (std::size_t index = 0; index < now.size(); ++index) {
    const StackLayer &was = drawn_[index], &is = now[index];
    if (was.id != is.id || was.artwork.has_value() != is.artwork.has_value()) return std::nullopt;
    if (!was.artwork) continue;
    const LayerArtworkPlacement& to = *is.artwork;
    const QPointF by(to.box.dx() - was.artwork->box.dx(), to.box.dy() - was.artwork->box.dy());
    // The same image, turned and stretched alike, only elsewhere.
    LayerArtworkPlacement moved = *was.artwork;
    // Multiplied on the right, the translation comes after the box's own turn and stretch, so it
    // changes only dx and dy.
    moved.box *= QTransform::fromTranslate(by.x(), by.y());
    if (!(moved == to)) return std::nullopt;
    if (!shift)
      shift = by;
    else if (std::abs(by.x() - shift->x()) > 1e-9 || std::abs(by.y() - shift->y()) > 1e-9)
      return std::nullopt;
  }
  // No layer has artwork, then or now: the picture fits unshifted.
  if (!shift) return QPoint();
  // At a pixel ratio of 2, a shift of 3.5 gives 7 pixels and passes; 3.25 gives 6.5 and is
  // refused.
  const QPointF pixels = *shift * canvas_.pixelRatio;
  const QPoint whole = pixels.toPoint();
  if (std::abs(pixels.x() - whole.x()) > 1e-6 || std::abs(pixels.y() - whole.y()) > 1e-6)
    return std::nullopt;
  return whole;
}

std::optional<QPointF> MovingLayersPicture::placeFor(std::span<const StackLayer> now,
                                                     const StackCanvas& canvas) const {
  if (canvas != canvas_) return std::nullopt;
  const std::optional<QPoint> shift = shiftTo(now);
  if (!shift) return std::nullopt;
  return QPointF(picture_.origin) + QPointF(*shift) / canvas.pixelRatio;
}

void MovingLayersPicture::paint(QPainter& painter, QPointF place) const {
  if (!picture_.image.isNull()) painter.drawImage(place, picture_.image);
}

}  // namespace pictova
