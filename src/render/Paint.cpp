/*
 * Builds Cairo patterns from colours and gradient descriptions, the gradients in one order:
 * geometry, stops, extend, then a Paint that owns the result.
 */
#include "render/Paint.h"

namespace pictova {

namespace {

void addStops(cairo_pattern_t* pattern, const Paint::Stops& stops) {
  for (const auto& [location, color] : stops)
    cairo_pattern_add_color_stop_rgba(pattern, location, color.red, color.green, color.blue,
                                      color.alpha);
}

// Set for both values because a Cairo gradient pads by default: leaving out none would continue
// the end colours.
cairo_extend_t cairoExtend(Paint::Extend extend) {
  return extend == Paint::Extend::pad ? CAIRO_EXTEND_PAD : CAIRO_EXTEND_NONE;
}

}  // namespace

// Takes over the caller's reference; copies of a Paint share it, and the last one destroys the
// pattern.
Paint::Paint(cairo_pattern_t* pattern) : pattern_(pattern, cairo_pattern_destroy) {}

Paint Paint::color(const RGBAColor& c) {
  return Paint(cairo_pattern_create_rgba(c.red, c.green, c.blue, c.alpha));
}

Paint Paint::linearGradient(Point from, Point to, const Stops& stops, Extend extend) {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
  addStops(pattern, stops);
  cairo_pattern_set_extend(pattern, cairoExtend(extend));
  return Paint(pattern);
}

Paint Paint::radialGradient(Point center, double startRadius, double endRadius, const Stops& stops,
                            Extend extend) {
  cairo_pattern_t* pattern =
      cairo_pattern_create_radial(center.x, center.y, startRadius, center.x, center.y, endRadius);
  addStops(pattern, stops);
  cairo_pattern_set_extend(pattern, cairoExtend(extend));
  return Paint(pattern);
}

}  // namespace pictova
