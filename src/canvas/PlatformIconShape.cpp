#include "canvas/PlatformIconShape.h"

#include <algorithm>
#include <cmath>

namespace pictova {

namespace {

// Continuous corners: each corner is a circular arc of the given radius with a
// cubic easing into it from each edge, so the curvature builds up gradually
// instead of jumping at the arc's ends. The easing takes up `smoothing` times
// the radius of extra edge length (0.6 gives the look of the Apple masks).
constexpr double smoothing = 0.6;

QPointF along(QPointF origin, QPointF u, double a, QPointF v, double b) {
  return origin + u * a + v * b;
}

// One corner at `vertex`, reached travelling along `u` and left along `v`
// (unit vectors); the path is at the start of the corner's easing.
void addCorner(QPainterPath& path, QPointF vertex, QPointF u, QPointF v, double radius,
               double smooth) {
  const double pi = 3.14159265358979323846;
  const double arc = pi / 2 * (1 - smooth);  // the circular part
  const double arcChord = std::sin(arc / 2) * radius * std::sqrt(2.0);
  const double alpha = (pi / 2 - arc) / 2;
  const double beta = pi / 4 * smooth;
  const double c = radius * std::tan(alpha / 2) * std::cos(beta);
  const double d = c * std::tan(beta);
  const double reach = (1 + smooth) * radius;
  const double b = (reach - arcChord - c - d) / 3;
  const double a = 2 * b;

  const QPointF start = vertex - u * reach;
  const QPointF arcStart = along(start, u, a + b + c, v, d);
  path.lineTo(start);
  path.cubicTo(start + u * a, start + u * (a + b), arcStart);
  const QPointF arcEnd = along(vertex, u, -d, v, reach - a - b - c);
  // The arc as one cubic, tangent to both easings.
  const double k = 4.0 / 3.0 * std::tan(arc / 4) * radius;
  const QPointF inTangent = u * std::cos(beta) + v * std::sin(beta);
  const QPointF outTangent = u * std::sin(beta) + v * std::cos(beta);
  path.cubicTo(arcStart + inTangent * k, arcEnd - outTangent * k, arcEnd);
  path.cubicTo(vertex + v * (reach - a - b), vertex + v * (reach - a), vertex + v * reach);
}

}  // namespace

QPainterPath continuousRoundedRect(const QRectF& rect, double radius) {
  QPainterPath path;
  const double half = std::min(rect.width(), rect.height()) / 2;
  if (!(radius > 0) || !(half > 0)) {
    path.addRect(rect);
    return path;
  }
  // Where the corners would meet, the easing gives way first, then the radius.
  const double r = std::min(radius, half);
  const double smooth = std::clamp(half / r - 1, 0.0, smoothing);
  const double reach = (1 + smooth) * r;
  const QPointF right(1, 0), down(0, 1);
  path.moveTo(rect.left() + reach, rect.top());
  addCorner(path, rect.topRight(), right, down, r, smooth);
  addCorner(path, rect.bottomRight(), down, -right, r, smooth);
  addCorner(path, rect.bottomLeft(), -right, -down, r, smooth);
  addCorner(path, rect.topLeft(), -down, right, r, smooth);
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
