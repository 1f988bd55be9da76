#include "editor/FiniteNumbers.h"

#include <cmath>
#include <initializer_list>

namespace pictova {

namespace {

bool finite(double value) { return std::isfinite(value); }
bool finite(const std::optional<double>& value) { return !value || std::isfinite(*value); }
bool finite(const RGBAColor& color) {
  return finite(color.red) && finite(color.green) && finite(color.blue) && finite(color.alpha);
}
bool finite(const std::optional<RGBAColor>& color) { return !color || finite(*color); }

bool finite(const IconGradient& gradient) {
  if (!finite(gradient.angle) || !finite(gradient.centerX) || !finite(gradient.centerY) ||
      !finite(gradient.radius) || !finite(gradient.scaleX) || !finite(gradient.scaleY))
    return false;
  for (const auto& stop : gradient.stops)
    if (!finite(stop.location) || !finite(stop.color) || !finite(stop.x) || !finite(stop.y) ||
        !finite(stop.radius))
      return false;
  return true;
}
bool finite(const std::optional<IconGradient>& gradient) { return !gradient || finite(*gradient); }

bool allFinite(std::initializer_list<std::optional<double>> values) {
  for (const auto& value : values)
    if (!finite(value)) return false;
  return true;
}

bool finite(const IconLayer& l) {
  const LayerTransform& t = l.transform;
  return allFinite({t.x,
                    t.y,
                    t.width,
                    t.height,
                    t.rotation,
                    l.opacity,
                    l.cornerRadius,
                    l.shadowRadius,
                    l.shadowOpacity,
                    l.strokeWidth,
                    l.fontSize,
                    l.shadowOffsetX,
                    l.shadowOffsetY,
                    l.innerShadowRadius,
                    l.innerShadowOffsetX,
                    l.innerShadowOffsetY,
                    l.glowRadius,
                    l.glowOpacity,
                    l.blurRadius,
                    l.glassOpacity,
                    l.glassRefraction,
                    l.glassSpecular,
                    l.glassLightAngle}) &&
         finite(l.fill) && finite(l.gradientEnd) && finite(l.solidFillBackup) &&
         finite(l.strokeColor) && finite(l.shadowColor) && finite(l.innerShadowColor) &&
         finite(l.glowColor) && finite(l.glassTint) && finite(l.gradient);
}

// The background and layers of the base design or of a variant.
template <class Design>
bool finiteDesign(const Design& d) {
  if (!finite(d.backgroundTop) || !finite(d.backgroundBottom) || !finite(d.backgroundAngle) ||
      !finite(d.backgroundGridScale) || !finite(d.backgroundGridOpacity) ||
      !finite(d.backgroundGradient))
    return false;
  for (const auto& layer : d.layers)
    if (!finite(layer)) return false;
  return true;
}

bool finite(const std::vector<ProjectColorSwatch>& swatches) {
  for (const auto& swatch : swatches)
    if (!finite(swatch.color)) return false;
  return true;
}

}  // namespace

bool hasOnlyFiniteNumbers(const IconProject& project) {
  if (!finiteDesign(project)) return false;
  for (const auto& variant : project.variants)
    if (!finiteDesign(variant)) return false;
  for (const auto& gradient : project.globalGradients)
    if (!finite(gradient)) return false;
  for (const auto& style : project.layerStyles)
    if (!allFinite({style.strokeWidth, style.shadowRadius, style.shadowOpacity, style.shadowOffsetX,
                    style.shadowOffsetY, style.glassOpacity, style.glassRefraction,
                    style.glassSpecular, style.glassLightAngle}) ||
        !finite(style.strokeColor) || !finite(style.shadowColor) || !finite(style.glassTint))
      return false;
  if (project.colorPalette && !finite(project.colorPalette->colors)) return false;
  for (const auto& map : project.colorMaps)
    if (!finite(map.colors)) return false;
  return true;
}

}  // namespace pictova
