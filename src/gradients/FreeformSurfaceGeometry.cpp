/*
 * Converts between the gradient's 0 to 1 coordinates and pixel positions on a surface. layout()
 * places each stop with displayedPoint() and then spreads the handles apart, while draggedPoint()
 * undoes the same scaling and rotation to turn a moved handle into a stop position. withPoint()
 * writes a position into a copy of the gradient, and nudged() ends in it too. No state is held
 * here; the caller keeps the DragStart between moves.
 */
#include "gradients/FreeformSurfaceGeometry.h"

#include <QLineF>
#include <QSizeF>
#include <algorithm>
#include <cmath>
#include <numbers>

#include "canvas/CanvasInteractionMath.h"
#include "gradients/HandleSeparation.h"

namespace pictova {
namespace {

constexpr double degrees = std::numbers::pi / 180;

double unit(double v) { return v <= 0 ? 0 : (v > 1 ? 1 : v); }

}  // namespace

double FreeformSurfaceGeometry::effectiveScale(std::optional<double> scale) {
  if (!scale || !std::isfinite(*scale)) return 1;
  // The sign is dropped, so -2 acts as 2, and the lower bound of 0.05 keeps draggedPoint() from
  // dividing by zero.
  return std::clamp(std::fabs(*scale), 0.05, 4.0);
}

QPointF FreeformSurfaceGeometry::displayedPoint(const IconGradient& g, std::size_t index, double w,
                                                double h) {
  const double cx = w * g.centerX;
  const double cy = h * (1 - g.centerY);
  const GradientStop& stop = g.stops[index];
  double px, py;
  if (stop.x && stop.y) {
    px = w * *stop.x;
    py = h * (1 - *stop.y);
  } else {
    // With w = 400, h = 200 and a gradient radius of 0.5, the ring's radius is 200 x 0.5 x 0.42 =
    // 42. The index adds 1.7 radians per stop, so neighbouring stops with equal locations still
    // land apart.
    const double ring = std::min(w, h) * g.radius * 0.42;
    const double phi = static_cast<double>(index) * 1.7 + stop.location * 2 * std::numbers::pi;
    px = cx + ring * std::cos(phi);
    py = cy - ring * std::sin(phi);
  }
  const double dx = (px - cx) * effectiveScale(g.scaleX);
  const double dy = (py - cy) * effectiveScale(g.scaleY);
  const double theta = g.angle * degrees;
  // Scaling comes before rotation, and as y grows downward a positive angle turns the point
  // counterclockwise: at 90 degrees an offset of (10, 0) becomes (0, -10).
  return {cx + dx * std::cos(theta) + dy * std::sin(theta),
          cy - dx * std::sin(theta) + dy * std::cos(theta)};
}

std::vector<FreeformSurfaceGeometry::Handle> FreeformSurfaceGeometry::layout(const IconGradient& g,
                                                                             double w, double h) {
  std::vector<QPointF> raw;
  raw.reserve(g.stops.size());
  for (std::size_t i = 0; i < g.stops.size(); ++i) raw.push_back(displayedPoint(g, i, w, h));
  const QSizeF size(w, h);
  // All raw points are needed at once, because a handle's place depends on the others.
  const auto shown = separateHandles(raw, size, handleInset, handleSpacing);
  std::vector<Handle> handles;
  handles.reserve(raw.size());
  for (std::size_t i = 0; i < raw.size(); ++i) {
    Handle handle{g.stops[i].id, raw[i], shown[i]};
    const double offCanvas =
        QLineF(raw[i], CanvasInteractionMath::clampGradientPoint(raw[i], size, handleInset))
            .length();
    // This is the whole shift from the true place, so a point pulled in from the edge has one too;
    // the outside state is therefore tested first.
    const double overlap = QLineF(raw[i], shown[i]).length();
    // NaN distances (a non-finite point) count as outside.
    if (!(offCanvas <= 0.5))
      handle.state = HandleState::outside;
    else if (overlap > 0.5)
      handle.state = HandleState::overlapped;
    handle.usesProxy = !(overlap <= 0.5);
    handles.push_back(handle);
  }
  return handles;
}

FreeformSurfaceGeometry::DragStart FreeformSurfaceGeometry::dragStart(const IconGradient& g,
                                                                      double w, double h,
                                                                      QPointF shown) {
  return {shown, QPointF(w * g.centerX, h * (1 - g.centerY)), g.angle, g.scaleX.value_or(1),
          g.scaleY.value_or(1)};
}

QPointF FreeformSurfaceGeometry::draggedPoint(const DragStart& start, QPointF translation, double w,
                                              double h) {
  if (!(w > 0 && h > 0)) return {0.5, 0.5};
  const QPointF d = start.displayed + translation - start.center;
  const double theta = start.angle * degrees;
  const double sx = effectiveScale(start.scaleX);
  const double sy = effectiveScale(start.scaleY);
  // Rotates back, then divides by the scale, the reverse order of displayedPoint(). On a 400 x 200
  // surface centred at (200, 100), with angle 90 and both scales 2, a handle at (200, 60) gives d
  // = (0, -40), then x = (40 / 2 + 200) / 400 = 0.55 and y = 0.5.
  const double x =
      ((d.x() * std::cos(theta) - d.y() * std::sin(theta)) / sx + start.center.x()) / w;
  const double y =
      1 - ((d.x() * std::sin(theta) + d.y() * std::cos(theta)) / sy + start.center.y()) / h;
  return {unit(x), unit(y)};
}

std::optional<IconGradient> FreeformSurfaceGeometry::withPoint(const IconGradient& g,
                                                               const Uuid& id, double x, double y) {
  IconGradient next = g;
  const auto stop = std::find_if(next.stops.begin(), next.stops.end(),
                                 [&](const GradientStop& s) { return s.id == id; });
  if (stop == next.stops.end()) return std::nullopt;
  stop->x = unit(x);
  stop->y = unit(y);
  return next;
}

std::optional<IconGradient> FreeformSurfaceGeometry::nudged(const IconGradient& g, const Uuid& id,
                                                            Direction direction, bool large) {
  const auto stop = std::find_if(g.stops.begin(), g.stops.end(),
                                 [&](const GradientStop& s) { return s.id == id; });
  if (stop == g.stops.end()) return std::nullopt;
  const double step = large ? 0.1 : 0.01;
  // A stop without coordinates starts from its location and 0.5, not from its place on the ring:
  // location 0.25 nudged right goes to (0.26, 0.5).
  double x = stop->x.value_or(stop->location);
  double y = stop->y.value_or(0.5);
  switch (direction) {
    case Direction::up:
      y += step;
      break;
    case Direction::down:
      y -= step;
      break;
    case Direction::left:
      x -= step;
      break;
    case Direction::right:
      x += step;
      break;
  }
  return withPoint(g, id, x, y);
}

}  // namespace pictova
