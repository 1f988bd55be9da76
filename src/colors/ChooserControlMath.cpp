/*
 * Converts between pointer positions, colours, marker positions and spoken values for the two
 * colour controls. The functions are pure: each takes a colour by reference and returns a changed
 * copy or a number, so components that are not edited pass through unchanged.
 */
#include "colors/ChooserControlMath.h"

#include <algorithm>
#include <cmath>

#include "model/LocalizedText.h"
#include "model/TextUtilities.h"

namespace pictova::ChooserControlMath {
namespace {

// A fraction in whole percent or degrees, the fraction dropped; limited first
// so that the integer conversion is always defined.
std::string wholeNumber(double value, double scale) {
  // For example 0.456 at scale 100 gives 45, and the highest hue 0.999999 at scale 360 gives 359,
  // never 360.
  return std::to_string(static_cast<long>(clamped(value, 0, 1) * scale));
}

}  // namespace

std::optional<HSBAColor> saturationBrightnessAt(const HSBAColor& color, QPointF location,
                                                QSizeF size) {
  // Written as a negated comparison so that a NaN size is refused along with zero and negative
  // ones, before the division.
  if (!(size.width() > 0) || !(size.height() > 0)) return std::nullopt;
  HSBAColor result = color;
  result.saturation = clamped(location.x() / size.width(), 0, 1);
  // y grows downward, so it is inverted: in a field 100 high, y = 25 gives brightness 0.75.
  // Positions outside during a drag are limited to the edge.
  result.brightness = clamped(1 - location.y() / size.height(), 0, 1);
  return result;
}

QPointF saturationBrightnessMarker(const HSBAColor& color, QSizeF size) {
  const double w = size.width();
  const double h = size.height();
  // In a field 200 wide, saturation 1 gives min(192, 200) = 192 and saturation 0 gives 8. Below a
  // width of 16 the upper limit is itself raised to 8, so the two limits cannot cross.
  return {std::min(std::max(w - 8, 8.0), std::max(8.0, color.saturation * w)),
          std::min(std::max(h - 8, 8.0), std::max(8.0, (1 - color.brightness) * h))};
}

HSBAColor stepSaturation(const HSBAColor& color, int direction) {
  HSBAColor result = color;
  if (direction > 0)
    result.saturation = std::min(color.saturation + 0.05, 1.0);
  else if (direction < 0)
    result.saturation = std::max(color.saturation - 0.05, 0.0);
  return result;
}

std::optional<HSBAColor> hueAt(const HSBAColor& color, double y, double height) {
  if (!(height > 0)) return std::nullopt;
  HSBAColor result = color;
  // Hue is a circle on which 1 is the same red as 0. Stopping just short of 1 keeps the bottom end
  // distinct from the top.
  result.hue = clamped(y / height, 0, 0.999999);
  return result;
}

double hueMarkerY(const HSBAColor& color, double height) {
  return std::min(std::max(height - 4, 4.0), std::max(4.0, color.hue * height));
}

HSBAColor stepHue(const HSBAColor& color, int direction) {
  HSBAColor result = color;
  if (direction > 0)
    result.hue = std::fmod(color.hue + 1.0 / 360, 1.0);
  else if (direction < 0)
    result.hue = std::fmod(color.hue - 1.0 / 360 + 1, 1.0);
  return result;
}

std::string saturationBrightnessValueText(const HSBAColor& color) {
  return localizedFormat("Saturation %@ percent, brightness %@ percent",
                         {wholeNumber(color.saturation, 100), wholeNumber(color.brightness, 100)});
}

std::string hueValueText(const HSBAColor& color) {
  return localizedFormat("%@ degrees", {wholeNumber(color.hue, 360)});
}

}  // namespace pictova::ChooserControlMath
