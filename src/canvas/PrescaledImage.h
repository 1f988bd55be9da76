#pragma once

#include <QImage>
#include <QRect>

class QPainter;

namespace pictova {

// An image drawn smoothly stretched over a rectangle of a widget, kept as it
// lands on the device's pixels: a widget repainted often (beneath a
// composite that keeps arriving, say) copies the exposed part of it instead
// of rescaling the whole image at every paint. It is drawn again only when
// the image, the rectangle or the device pixel ratio changes.
class PrescaledImage {
 public:
  // `image` scaled for `target` at `ratio` device pixels per point, now and
  // on any thread: a widget that adopts it need not scale at its next paint.
  static PrescaledImage of(const QImage& image, const QRectF& target, qreal ratio);
  // Takes `prescaled` as the scaling of `image`, the pixels it was made from
  // under another QImage.
  void adopt(PrescaledImage prescaled, const QImage& image);

  // Draws `image` across `target`, in the painter's logical coordinates.
  void paint(QPainter& painter, const QImage& image, const QRectF& target);

 private:
  // Whether the scaled pixels serve `target` too, as the same size moved by
  // whole device pixels (an artboard that moved as the canvas grew); they
  // are then moved along.
  bool moveTo(const QRectF& target);

  qint64 sourceKey_ = 0;
  QRectF target_;
  qreal ratio_ = 0;
  // The device pixels the target touches, and what they show.
  QRect covered_;
  QImage scaled_;
};

}  // namespace pictova
