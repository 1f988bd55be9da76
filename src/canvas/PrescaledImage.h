#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>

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
  // The same, from `before`, the scaling of an earlier image of the same
  // size for the same target and ratio, which `image` differs from only in
  // `changed` (in the image's pixels): only the device pixels those reach
  // are scaled again, to the same bytes, and the rest are copied. Scaled
  // whole when `before` is not such a scaling.
  static PrescaledImage of(const QImage& image, const QRectF& target, qreal ratio,
                           const PrescaledImage& before, const QRegion& changed);
  // Takes `prescaled` as the scaling of `image`, the pixels it was made from
  // under another QImage.
  void adopt(PrescaledImage prescaled, const QImage& image);

  // Whether this is the scaling of `image`.
  bool scales(const QImage& image) const {
    return !scaled_.isNull() && sourceKey_ == image.cacheKey();
  }

  // Draws `image` across `target`, in the painter's logical coordinates.
  void paint(QPainter& painter, const QImage& image, const QRectF& target);

 private:
  // Whether the scaled pixels serve `target` too, as the same size moved by
  // whole device pixels (an artboard that moved as the canvas grew); they
  // are then moved along.
  bool moveTo(const QRectF& target);

  // Scales `source` onto scaled_ within `only` (device pixels of scaled_),
  // or all of it, replacing what was there.
  void scale(const QImage& source, const QRegion* only);

  qint64 sourceKey_ = 0;
  QSize sourceSize_;
  QRectF target_;
  qreal ratio_ = 0;
  // The device pixels the target touches, and what they show.
  QRect covered_;
  QImage scaled_;
  // Whether an image without alpha covers every one of those pixels whole:
  // drawn as such, Qt then copies its pixels where it would blend them.
  bool opaque_ = false;
};

}  // namespace pictova
