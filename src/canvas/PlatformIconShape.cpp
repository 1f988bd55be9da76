#include "canvas/PlatformIconShape.h"

#include <algorithm>

namespace pictova {

namespace {

// How far along each edge a corner of radius r reaches, and how far from the
// edge the corner's control points sit: the curve leaves the edge gently and
// passes through the midpoint of the circular arc of the same radius.
constexpr double cornerReach = 1.528;
constexpr double controlShare = 0.1778;

}  // namespace

QPainterPath continuousRoundedRect(const QRectF& rect, double radius) {
  QPainterPath path;
  const double half = std::min(rect.width(), rect.height()) / 2;
  if (!(radius > 0) || !(half > 0)) {
    path.addRect(rect);
    return path;
  }
  const double a = std::min(cornerReach * radius, half);
  const double c = a * controlShare;
  const double l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
  path.moveTo(l + a, t);
  path.lineTo(r - a, t);
  path.cubicTo(r - c, t, r, t + c, r, t + a);
  path.lineTo(r, b - a);
  path.cubicTo(r, b - c, r - c, b, r - a, b);
  path.lineTo(l + a, b);
  path.cubicTo(l + c, b, l, b - c, l, b - a);
  path.lineTo(l, t + a);
  path.cubicTo(l, t + c, l + c, t, l + a, t);
  path.closeSubpath();
  return path;
}

double PlatformIconShape::cornerRadius(QSizeF size) const {
  return cornerFraction * std::min(size.width(), size.height());
}

QPainterPath PlatformIconShape::path(const QRectF& rect) const {
  return continuousRoundedRect(rect, cornerRadius(rect.size()));
}

QPainterPath platformMaskShape(PreviewPlatform platform, const QRectF& rect) {
  QPainterPath path;
  switch (platform) {
    case PreviewPlatform::iOS:
    case PreviewPlatform::macOS:
      return PlatformIconShape{appleMaskCornerFraction}.path(rect);
    case PreviewPlatform::watchOS:
    case PreviewPlatform::android:
      path.addEllipse(rect);
      return path;
    case PreviewPlatform::windows:
    case PreviewPlatform::website:
      break;
  }
  path.addRect(rect);
  return path;
}

double safeAreaSquircleCornerFraction(double sizeFraction, double cornerFraction) {
  if (!(sizeFraction > 0)) return 0;
  const double fraction = cornerFraction / sizeFraction;
  return fraction < 0 ? 0 : fraction;
}

QPainterPath safeAreaOutlineShape(SafeAreaOutlineKind kind, double sizeFraction,
                                  double cornerFraction, const QRectF& rect) {
  QPainterPath path;
  switch (kind) {
    case SafeAreaOutlineKind::rectangle:
      path.addRect(rect);
      return path;
    case SafeAreaOutlineKind::squircle:
      return PlatformIconShape{safeAreaSquircleCornerFraction(sizeFraction, cornerFraction)}.path(
          rect);
    case SafeAreaOutlineKind::circle:
      path.addEllipse(rect);
      return path;
  }
  return path;
}

}  // namespace pictova
