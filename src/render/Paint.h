#pragma once

#include <cairo.h>

#include <memory>
#include <utility>
#include <vector>

#include "model/RGBAColor.h"
#include "render/Rect.h"

namespace pictova {

// What a fill paints with: a flat colour or a gradient, as a Cairo pattern.
// A pattern's coordinates are taken in the user space current when it is
// painted, so a gradient built in a rotated frame turns with that frame.
class Paint {
 public:
  // (location 0...1, colour) pairs; colours are sRGB, not premultiplied.
  using Stops = std::vector<std::pair<double, RGBAColor>>;
  // pad continues the end colours beyond the ends; none leaves them empty.
  enum class Extend { none, pad };

  static Paint color(const RGBAColor& color);
  static Paint linearGradient(Point from, Point to, const Stops& stops, Extend extend);
  // Concentric circles from radius `startRadius` to `endRadius` around centre.
  static Paint radialGradient(Point center, double startRadius, double endRadius,
                              const Stops& stops, Extend extend);

  cairo_pattern_t* pattern() const { return pattern_.get(); }

 private:
  explicit Paint(cairo_pattern_t* pattern);
  std::shared_ptr<cairo_pattern_t> pattern_;
};

}  // namespace pictova
