/*
 * Checks the numbers of a project or of a list of layers for NaN, infinity and, on request, too
 * great a size. One functor holds an overload for each kind of value, and these break colours,
 * gradients, layers and designs down until the overload for a plain double decides. The project
 * check uses the default limit, the layer check the caller's. The walk stops at the first number
 * that fails.
 */
#include "editor/FiniteNumbers.h"

#include <cmath>
#include <initializer_list>

namespace pictova {

namespace {

// Accepts numbers that are finite and at most `limit` from 0.
struct NumberCheck {
  // HUGE_VAL is infinity here, so by default the comparison turns no finite value away.
  double limit = HUGE_VAL;

  // The limit is inclusive and holds for both signs: with a limit of 100, -100 passes and 100.5
  // fails.
  bool operator()(double value) const { return std::isfinite(value) && std::abs(value) <= limit; }
  // An absent value passes, since there is no number in it to be wrong.
  bool operator()(const std::optional<double>& value) const { return !value || (*this)(*value); }
  bool operator()(const RGBAColor& color) const {
    return (*this)(color.red) && (*this)(color.green) && (*this)(color.blue) &&
           (*this)(color.alpha);
  }
  bool operator()(const std::optional<RGBAColor>& color) const { return !color || (*this)(*color); }

  bool operator()(const IconGradient& gradient) const {
    if (!all({gradient.angle, gradient.centerX, gradient.centerY, gradient.radius, gradient.scaleX,
              gradient.scaleY}))
      return false;
    for (const auto& stop : gradient.stops)
      if (!(*this)(stop.location) || !(*this)(stop.color) || !(*this)(stop.x) || !(*this)(stop.y) ||
          !(*this)(stop.radius))
        return false;
    return true;
  }
  bool operator()(const std::optional<IconGradient>& gradient) const {
    return !gradient || (*this)(*gradient);
  }

  // Plain doubles convert to filled optionals, so one list can mix fields that are always there
  // with fields that may be absent.
  bool all(std::initializer_list<std::optional<double>> values) const {
    for (const auto& value : values)
      if (!(*this)(value)) return false;
    return true;
  }

  bool operator()(const IconLayer& l) const {
    const LayerTransform& t = l.transform;
    // The fields are listed by hand: a number added to the layer goes unchecked until it is listed
    // here too.
    return all({t.x,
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
           (*this)(l.fill) && (*this)(l.gradientEnd) && (*this)(l.solidFillBackup) &&
           (*this)(l.strokeColor) && (*this)(l.shadowColor) && (*this)(l.innerShadowColor) &&
           (*this)(l.glowColor) && (*this)(l.glassTint) && (*this)(l.gradient);
  }

  // The elements `layers` shares with `checked` at the same places passed
  // before and are not read again.
  bool operator()(const SharedList<IconLayer>& layers,
                  const SharedList<IconLayer>* checked = nullptr) const {
    for (std::size_t index = 0; index < layers.size(); ++index) {
      // Sharing counts only at the same index. After an insertion at 0, the old first layer sits
      // at 1 and is compared with the old second one, so it is read again.
      if (checked && layers.sharesElementAt(*checked, index)) continue;
      if (!(*this)(layers[index])) return false;
    }
    return true;
  }

  // The background and layers of the base design or of a variant.
  template <class Design>
  bool design(const Design& d, const Design* checked) const {
    // Only the layers profit from `checked`; the background's few numbers are read on each call.
    return (*this)(d.backgroundTop) && (*this)(d.backgroundBottom) && (*this)(d.backgroundAngle) &&
           (*this)(d.backgroundGridScale) && (*this)(d.backgroundGridOpacity) &&
           (*this)(d.backgroundGradient) && (*this)(d.layers, checked ? &checked->layers : nullptr);
  }

  bool operator()(const std::vector<ProjectColorSwatch>& swatches) const {
    for (const auto& swatch : swatches)
      if (!(*this)(swatch.color)) return false;
    return true;
  }
};

}  // namespace

bool hasOnlyFiniteNumbers(const IconProject& project, const IconProject* checked) {
  const NumberCheck finite;
  if (!finite.design(project, checked)) return false;
  for (std::size_t index = 0; index < project.variants.size(); ++index) {
    // Variants are paired by position. With three variants against two checked ones, indexes 0 and
    // 1 have a counterpart and the layers of index 2 are read in full. A pairing upset by
    // reordering only costs time, because a layer is skipped only when its element is shared.
    const bool placed = checked && index < checked->variants.size();
    if (!finite.design(project.variants[index], placed ? &checked->variants[index] : nullptr))
      return false;
  }
  // The library lists below are read in full each time, whatever `checked` holds.
  for (const auto& gradient : project.globalGradients)
    if (!finite(gradient)) return false;
  for (const auto& style : project.layerStyles)
    if (!finite.all({style.strokeWidth, style.shadowRadius, style.shadowOpacity,
                     style.shadowOffsetX, style.shadowOffsetY, style.glassOpacity,
                     style.glassRefraction, style.glassSpecular, style.glassLightAngle}) ||
        !finite(style.strokeColor) || !finite(style.shadowColor) || !finite(style.glassTint))
      return false;
  if (project.colorPalette && !finite(project.colorPalette->colors)) return false;
  for (const auto& map : project.colorMaps)
    if (!finite(map.colors)) return false;
  return true;
}

bool hasOnlyNumbersWithin(const SharedList<IconLayer>& layers, double limit) {
  return NumberCheck{limit}(layers);
}

}  // namespace pictova
