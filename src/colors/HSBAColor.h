#pragma once

#include <vector>

#include "model/RGBAColor.h"

namespace pictova {

// The colour chooser's working colour: hue in turns (0 and 1 are both red),
// saturation, brightness and alpha, each 0...1. Never stored in a project.
struct HSBAColor {
  double hue = 0;
  double saturation = 0;
  double brightness = 0;
  double alpha = 1;

  // The colour in RGB with this alpha, not limited.
  RGBAColor rgba() const;

  bool operator==(const HSBAColor&) const = default;
};

// Each input is first limited to 0...1 (NaN to 0). Greys get hue and
// saturation 0.
HSBAColor hsbaFromRGBA(const RGBAColor& color);

// The six-sector conversion; the inputs are not limited. Alpha is 1.
RGBAColor rgbFromHSB(double hue, double saturation, double brightness);

// The fraction of `value` in 0...1 (-0.25 gives 0.75, 1 gives 0).
double wrappedUnit(double value);

// Pure hues (saturation and brightness 1) from `start` by `step` up to and
// including `end`; each value is computed from its index, so no error adds up.
std::vector<HSBAColor> hueSpectrumColors(double start, double end, double step);

}  // namespace pictova
