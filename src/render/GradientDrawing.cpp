#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/IconRenderer.h"

namespace pictova {

namespace {

constexpr double freeformPlacementStep = 1.7;  // radians between unplaced stops
constexpr double freeformPlacementReach = 0.42;

Paint::Stops stopsOf(const IconGradient& gradient) {
  Paint::Stops stops;
  for (const auto& stop : gradient.stops) stops.emplace_back(stop.location, stop.color);
  return stops;
}

// The gradient frame: origin on the gradient's centre, turned by its angle
// and stretched by its scales.
void enterGradientFrame(DrawingContext& context, const IconGradient& g, Point center) {
  context.translate(center.x, center.y);
  context.rotate(g.angle * std::numbers::pi / 180);
  context.scale(g.scaleX.value_or(1), g.scaleY.value_or(1));
}

// The base colour, then one soft blob per stop that fades from the stop's
// colour to transparent.
void drawFreeform(DrawingContext& context, const IconGradient& g, const Rect& rect, Point center) {
  context.fillRect(rect, Paint::color(g.stops.front().color));

  context.save();
  context.clipToRect(rect);
  enterGradientFrame(context, g, center);
  const double w = rect.width, h = rect.height;
  const double minSide = std::min(w, h);
  const double spread = minSide * g.radius;
  for (std::size_t i = 0; i < g.stops.size(); ++i) {
    const GradientStop& stop = g.stops[i];
    const double theta = freeformPlacementStep * double(i) + 2 * std::numbers::pi * stop.location;
    const Point point{
        stop.x ? rect.minX() + w * *stop.x - center.x
               : std::cos(theta) * spread * freeformPlacementReach,
        stop.y ? rect.minY() + h * *stop.y - center.y
               : std::sin(theta) * spread * freeformPlacementReach,
    };
    const double blobRadius = minSide * stop.radius.value_or(g.radius);
    RGBAColor clear = stop.color;
    clear.alpha = 0;
    context.paint(Paint::radialGradient(point, 0, blobRadius, {{0, stop.color}, {1, clear}},
                                        Paint::Extend::pad));
  }
  context.restore();
}

}  // namespace

void IconRenderer::drawGradient(DrawingContext& context, const IconGradient& gradient,
                                const Rect& rect) {
  const IconGradient g = gradient.normalized();
  const Point center{rect.minX() + rect.width * g.centerX, rect.minY() + rect.height * g.centerY};

  if (g.kind == GradientKind::freeform) {
    drawFreeform(context, g, rect, center);
    return;
  }

  context.save();
  context.clipToRect(rect);
  enterGradientFrame(context, g, center);
  if (g.kind == GradientKind::linear) {
    // The axis is the rectangle's width long whatever the angle.
    const double half = rect.width * 0.5;
    context.paint(Paint::linearGradient({-half, 0}, {half, 0}, stopsOf(g), Paint::Extend::pad));
  } else {
    const double radius = std::max(rect.width, rect.height) * g.radius;
    context.paint(Paint::radialGradient({0, 0}, 0, radius, stopsOf(g), Paint::Extend::pad));
  }
  context.restore();
}

void IconRenderer::drawLayerFill(DrawingContext& context, const IconLayer& layer,
                                 const Rect& rect) {
  if (layer.usesGradientFill()) {
    if (layer.gradient) {
      drawGradient(context, *layer.gradient, rect);
      return;
    }
    if (layer.gradientEnd) {
      // From the top-left corner to the bottom-right one.
      context.fillRect(rect, Paint::linearGradient(
                                 {rect.minX(), rect.maxY()}, {rect.maxX(), rect.minY()},
                                 {{0, layer.fill}, {1, *layer.gradientEnd}}, Paint::Extend::none));
      return;
    }
  }
  context.fillRect(rect, Paint::color(layer.fill));
}

void IconRenderer::drawLayerFillOverCoverage(DrawingContext& context, const IconLayer& layer,
                                             const Rect& rect) {
  // A freeform fill is several passes; applied pass by pass with source-in,
  // each pass would erase what the previous ones left outside its blob. The
  // fill is composed first and applied once.
  context.save();
  context.setCompositing(DrawingContext::Compositing::sourceIn);
  context.clipToRect(rect);
  context.beginTransparencyLayer();
  drawLayerFill(context, layer, rect);
  context.endTransparencyLayer();
  context.restore();
}

}  // namespace pictova
