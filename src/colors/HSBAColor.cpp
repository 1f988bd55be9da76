/*
 * Converts between the chooser's hue-based colour and RGB, and lists evenly spaced hues for a
 * spectrum. The two conversions undo each other for colours in range, apart from what RGB cannot
 * hold: the hue of a grey and the saturation of black. Alpha takes no part in the arithmetic and
 * is carried over separately.
 */
#include "colors/HSBAColor.h"

#include <algorithm>
#include <cmath>

#include "model/TextUtilities.h"

namespace pictova {

RGBAColor HSBAColor::rgba() const {
  RGBAColor color = rgbFromHSB(hue, saturation, brightness);
  color.alpha = alpha;
  return color;
}

HSBAColor hsbaFromRGBA(const RGBAColor& color) {
  const double red = clamped(color.red, 0, 1);
  const double green = clamped(color.green, 0, 1);
  const double blue = clamped(color.blue, 0, 1);
  const double maximum = std::max({red, green, blue});
  const double minimum = std::min({red, green, blue});
  const double delta = maximum - minimum;
  double hue = 0;
  if (delta != 0) {
    double x = 0;
    // The largest channel picks the third of the circle. Red 0.2, green 0.4, blue 0.6 gives ((0.2
    // - 0.4) / 0.4 + 4) / 6 = 0.583, or 210 degrees.
    if (maximum == red)
      x = ((green - blue) / delta) / 6;
    else if (maximum == green)
      x = ((blue - red) / delta + 2) / 6;
    else
      x = ((red - green) / delta + 4) / 6;
    hue = std::fmod(x, 1.0);
    // Red with more blue than green comes out negative: (1, 0, 0.5) gives -0.083, which becomes
    // 0.917.
    if (hue < 0) hue += 1;
  }
  return {hue, maximum == 0 ? 0 : delta / maximum, maximum, clamped(color.alpha, 0, 1)};
}

RGBAColor rgbFromHSB(double hue, double saturation, double brightness) {
  // Written as a negation so that a NaN saturation gives a grey too.
  if (!(saturation > 0)) return {brightness, brightness, brightness, 1};
  double h = std::isfinite(hue) ? std::fmod(hue, 1.0) : 0;
  if (h < 0) h += 1;
  const double x = h * 6;
  const double i = std::floor(x);
  // Adding 1 to a tiny negative hue can round to exactly 1. Then x is 6, and the remainder brings
  // it back to sector 0, red.
  const int sector = static_cast<int>(i) % 6;
  const double f = x - i;
  const double p = brightness * (1 - saturation);
  const double q = brightness * (1 - saturation * f);
  const double t = brightness * (1 - saturation * (1 - f));
  switch (sector) {
    case 0:
      return {brightness, t, p, 1};
    case 1:
      return {q, brightness, p, 1};
    case 2:
      return {p, brightness, t, 1};
    case 3:
      return {p, q, brightness, 1};
    case 4:
      return {t, p, brightness, 1};
    default:
      return {brightness, p, q, 1};
  }
}

// The inner fmod keeps the sign, hence the + 1; the outer one removes the surplus, so 370 / 360
// gives 0.028.
double wrappedUnit(double value) { return std::fmod(std::fmod(value, 1.0) + 1, 1.0); }

std::vector<HSBAColor> hueSpectrumColors(double start, double end, double step) {
  std::vector<HSBAColor> colors;
  // A step of 0 would never get past `end`.
  if (!(step > 0)) return colors;
  for (long k = 0;; ++k) {
    const double value = std::fma(static_cast<double>(k), step, start);
    if (value > end || !std::isfinite(value)) break;
    colors.push_back({value, 1, 1, 1});
    if (value == end) break;
  }
  return colors;
}

}  // namespace pictova
