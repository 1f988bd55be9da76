/*
 * Builds a shape layer's outline and paints it in two passes: the fill is drawn through the
 * outline as a clip, then an optional stroke follows the same path. Polygons and stars share one
 * helper that walks vertices around the rect's centre, while the other shapes use the path's own
 * primitives.
 */
#include <cmath>
#include <numbers>

#include "render/IconRenderer.h"

namespace pictova {

namespace {

constexpr double defaultStrokeWidth = 8;
constexpr double starInnerRadiusRatio = 0.44;

// Closed outline through points on circles around the rect's centre: vertex k
// at angle(k) and radius(k).
template <class Angle, class Radius>
Path radialOutline(int count, const Rect& rect, Angle angle, Radius radius) {
  Path path;
  for (int k = 0; k < count; ++k) {
    const double a = angle(k), r = radius(k);
    const Point p{rect.midX() + r * std::cos(a), rect.midY() + r * std::sin(a)};
    if (k == 0)
      path.moveTo(p);
    else
      path.lineTo(p);
  }
  // A count of zero or less leaves the path empty, with nothing to close.
  if (count > 0) path.close();
  return path;
}

}  // namespace

Path IconRenderer::polygonPath(int sides, const Rect& rect, double startAngle) {
  // Half the shorter side keeps every vertex inside the rect: 200 by 100 gives a radius of 50.
  const double radius = std::min(rect.width, rect.height) * 0.5;
  return radialOutline(
      sides, rect, [&](int k) { return startAngle + 2 * std::numbers::pi * k / sides; },
      [&](int) { return radius; });
}

Path IconRenderer::starPath(int points, const Rect& rect) {
  // Tips and notches alternate, even vertices outside and odd ones inside. Five points in a 100 by
  // 100 rect give ten vertices 36 degrees apart, at radii 50 and 22.
  const double outer = std::min(rect.width, rect.height) * 0.5;
  return radialOutline(
      2 * points, rect, [&](int k) { return k * std::numbers::pi / points - std::numbers::pi / 2; },
      [&](int k) { return k % 2 == 0 ? outer : outer * starInnerRadiusRatio; });
}

Path IconRenderer::shapePath(const IconLayer& layer, const Rect& rect) {
  Path path;
  switch (layer.shape) {
    case ShapeKind::roundedRectangle:
      path.addRoundedRect(rect, layer.cornerRadius);
      break;
    case ShapeKind::circle:
      path.addEllipse(rect);
      break;
    case ShapeKind::capsule:
      path.addRoundedRect(rect, std::min(rect.width, rect.height) * 0.5);
      break;
    case ShapeKind::triangle:
      path = polygonPath(3, rect, -std::numbers::pi / 2);
      break;
    case ShapeKind::hexagon:
      path = polygonPath(6, rect, 0);
      break;
    case ShapeKind::star:
      path = starPath(5, rect);
      break;
  }
  return path;
}

void IconRenderer::drawShapeContent(DrawingContext& context, const IconLayer& layer,
                                    const Rect& rect) {
  const Path path = shapePath(layer, rect);

  context.save();
  context.clip(path);
  drawLayerFill(context, layer, rect);
  // The clip must be gone before stroking, or the half of the stroke outside the outline would be
  // cut off.
  context.restore();

  if (!layer.strokeColor) return;
  // An unset width means 8; a zero, negative, infinite or NaN width draws no stroke.
  const double width = layer.strokeWidth.value_or(defaultStrokeWidth);
  if (std::isfinite(width) && width > 0) context.stroke(path, *layer.strokeColor, width);
}

}  // namespace pictova
