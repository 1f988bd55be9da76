/*
 * Works out the numbers for the glass passes from three strengths in 0...1, a light angle and the
 * rectangle, without drawing. The edge width comes first because the refraction band, rim and dark
 * edge scale with it, and one light vector places the sheen, edge offsets and glare.
 */
#include "render/GlassPasses.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "model/TextUtilities.h"

namespace pictova {

namespace {

constexpr double passThreshold = 0.001;
constexpr double glareThreshold = 0.01;
const RGBAColor defaultTint{0.78, 0.9, 1.0, 1.0};
constexpr double defaultLightAngle = 135;  // degrees: from the upper left

// 0...1; a value that is not finite counts as 0.
double unitValue(std::optional<double> value, double fallback) {
  // The fallback serves absent values only: a NaN specular becomes 0, not 0.55, and so drops the
  // sheen, rim and glare.
  const double v = value.value_or(fallback);
  return std::isfinite(v) ? clamped(v, 0, 1) : 0;
}

RGBAColor white(double alpha) { return {1, 1, 1, alpha}; }
RGBAColor black(double alpha) { return {0, 0, 0, alpha}; }
const RGBAColor clear{0, 0, 0, 0};

}  // namespace

GlassPasses GlassPasses::forLayer(const IconLayer& layer, const Rect& rect) {
  const double sp = unitValue(layer.glassSpecular, 0.55);
  const double rf = unitValue(layer.glassRefraction, 0.5);
  const double op = unitValue(layer.glassOpacity, 0.18);
  double degrees = layer.glassLightAngle.value_or(defaultLightAngle);
  if (!std::isfinite(degrees)) degrees = defaultLightAngle;
  // The light direction in the layer's frame; it turns with the layer.
  const double angle = degrees * std::numbers::pi / 180;
  // The default of 135 degrees gives about (-0.71, 0.71), so positive y points up here.
  const Point light{std::cos(angle), std::sin(angle)};
  const double w = rect.width, h = rect.height;
  const double minSide = std::min(w, h);
  const Point mid = rect.center();

  GlassPasses passes;
  // At refraction 0.5 and a shorter side of 100 this is 0.065 * 100 = 6.5.
  passes.edge = std::clamp((0.05 * rf + 0.04) * minSide, 0.75, 96.0);
  const double edge = passes.edge;

  passes.drawsBackdrop = op > passThreshold;
  passes.backdropAlpha = std::min(0.92, 0.8 * op + 0.2);
  if (rf > passThreshold)
    passes.refractionBand = InnerEdge{std::max(0.01, 1.6 * edge), {}, white(1)};
  passes.magnification = 1 + 0.3 * rf;

  passes.tint = layer.glassTint.value_or(defaultTint);
  // Replaces the tint's own alpha, so a faint tint remains even at opacity 0: 0.06.
  passes.tint.alpha = 0.16 * op + 0.06;

  // Half the rectangle's extent along the light, so the sheen spans it at any angle. A 100 by 100
  // square lit at 135 degrees gives 70.7, which puts the ends on two opposite corners.
  const double halfLength = (w * std::fabs(light.x) + h * std::fabs(light.y)) / 2;
  if (sp > passThreshold && halfLength > 0) {
    passes.sheen = Sheen{
        {mid.x + halfLength * light.x, mid.y + halfLength * light.y},
        {mid.x - halfLength * light.x, mid.y - halfLength * light.y},
        {{0, white(0.3 * sp)}, {0.32, white(0.08 * sp)}, {0.62, clear}, {1.0, black(0.07 * sp)}}};
  }

  // The rim takes this offset negated and the dark edge takes it as is, which sets them on
  // opposite sides of the outline.
  const Point edgeShift{0.6 * edge * light.x, 0.6 * edge * light.y};
  if (sp > passThreshold) {
    passes.rim = InnerEdge{
        std::max(0.01, edge), {-edgeShift.x, -edgeShift.y}, white(std::min(0.95, 0.55 * sp + 0.3))};
  }
  passes.darkEdge = InnerEdge{std::max(0.01, 1.35 * edge), edgeShift, black(0.14 * rf + 0.1)};

  const double glareRadius = (0.16 * sp + 0.2) * minSide;
  if (sp > glareThreshold && glareRadius > 0) {
    passes.glare = Glare{{mid.x + light.x * w * 0.24, mid.y + light.y * h * 0.24},
                         glareRadius,
                         {{0, white(0.55 * sp)}, {0.45, white(0.14 * sp)}, {1.0, clear}}};
  }
  return passes;
}

}  // namespace pictova
