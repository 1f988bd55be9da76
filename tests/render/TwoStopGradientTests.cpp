#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "render/DrawingContext.h"
#include "render/IconRenderer.h"
#include "render/PixelDifference.h"

namespace pictova {
namespace {

// The two-stop gradient must leave every byte as Cairo's own linear gradient
// fill left it: the reference draws that fill with plain Cairo calls.

constexpr double artboard = DrawingContext::artboardUnits;

void referenceGradient(cairo_t* cr, const Rect& rect, Point from, Point to, const RGBAColor& start,
                       const RGBAColor& end, double alpha = 1) {
  cairo_pattern_t* pattern = cairo_pattern_create_linear(from.x, from.y, to.x, to.y);
  cairo_pattern_add_color_stop_rgba(pattern, 0, start.red, start.green, start.blue, start.alpha);
  cairo_pattern_add_color_stop_rgba(pattern, 1, end.red, end.green, end.blue, end.alpha);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  paintClippedToRect(cr, rect, pattern, alpha);
}

// The background's axis: from the top colour's end to the bottom colour's,
// through the centre along `degrees`, as long as the diagonal.
std::pair<Point, Point> backgroundAxis(const Rect& rect, double degrees) {
  const double theta = degrees * std::numbers::pi / 180;
  const double r = std::hypot(rect.width, rect.height) / 2;
  return {{rect.midX() - r * std::cos(theta), rect.midY() - r * std::sin(theta)},
          {rect.midX() + r * std::cos(theta), rect.midY() + r * std::sin(theta)}};
}

// The gradient background as the export draws it at every canvas size,
// against Cairo's linear fill of the same axis and colours.
TEST(TwoStopGradient, BackgroundsMatchCairosLinearFillByteForByte) {
  const int sizes[] = {1, 2, 15, 16, 64, 255, 256, 300, 568, 1023, 1024, 1025, 1088, 1240};
  const double angles[] = {-35, 0, 90, 45, -90, 180, 123.4};
  struct Colors {
    const char* name;
    RGBAColor top, bottom;
  };
  const Colors colorPairs[] = {
      {"opaque", {0.2, 0.45, 0.9, 1}, {0.95, 0.3, 0.1, 1}},
      {"translucent top", {0.2, 0.45, 0.9, 0.6}, {0.95, 0.3, 0.1, 1}},
      {"translucent", {1, 1, 1, 0.05}, {0.1, 0.8, 0.3, 0.7}},
  };
  const Rect rect{0, 0, artboard, artboard};
  for (const Colors& colors : colorPairs) {
    for (const double angle : angles) {
      IconProject project;
      project.backgroundStyle = BackgroundStyle::gradient;
      project.backgroundTop = colors.top;
      project.backgroundBottom = colors.bottom;
      project.backgroundAngle = angle;
      const auto [from, to] = backgroundAxis(rect, angle);
      for (const bool opaque : {false, true}) {
        const auto format =
            opaque ? RenderedImage::Format::opaque : RenderedImage::Format::transparent;
        RGBAColor top = colors.top, bottom = colors.bottom;
        if (opaque) top.alpha = bottom.alpha = 1;
        for (const int size : sizes) {
          SCOPED_TRACE(std::string(colors.name) + " angle " + std::to_string(angle) +
                       (opaque ? " opaque " : " transparent ") + std::to_string(size));
          EXPECT_EQ(backgroundDifference(size, format, project,
                                         [&](cairo_t* cr, DrawingContext&) {
                                           referenceGradient(cr, rect, from, to, top, bottom);
                                         }),
                    "");
        }
      }
    }
  }
}

// Gradients the fast way leaves to Cairo (part of the bitmap, a translucent,
// rotated or clipped context, one colour, no length, all clear, beyond
// pixman's range), odd axes and opaque colours over a drawn bitmap still
// match.
TEST(TwoStopGradient, OtherPlacementsMatchCairosLinearFill) {
  struct Case {
    const char* name;
    Rect rect;
    Point from, to;
    RGBAColor start, end;
    FillPlacement placement = {};
  };
  const Rect whole{0, 0, artboard, artboard};
  const RGBAColor blue{0.2, 0.45, 0.9, 0.8}, orange{0.95, 0.3, 0.1, 1};
  const Case cases[] = {
      {"whole, short axis inside", whole, {400, 380}, {620, 700}, blue, orange},
      {"whole, opaque over other pixels", whole, {0, 0}, {1024, 900}, {0.2, 0.45, 0.9, 1}, orange},
      // pixman repeats the top row when the rows differ by less than a step.
      {"whole, nearly level axis", whole, {0, 512}, {1024, 512.014}, blue, orange},
      {"whole, axis beyond the bitmap", whole, {-3000, 100}, {5000, 900}, orange, blue},
      {"whole, one colour", whole, {0, 0}, {1024, 1024}, blue, blue},
      {"whole, no length", whole, {512, 512}, {512, 512}, blue, orange},
      {"whole, clear", whole, {0, 0}, {1024, 1024}, {1, 1, 1, 0}, {0, 0, 0, 0.001}},
      {"whole, beyond pixman's range", whole, {-20000, 0}, {20000, 1024}, blue, orange},
      {"part of the bitmap", {100, 100, 600, 600}, {100, 100}, {700, 700}, blue, orange},
      {"translucent", whole, {0, 0}, {1024, 1024}, blue, orange, {0.5}},
      {"rotated", whole, {0, 0}, {1024, 1024}, blue, orange, {1, 0.3}},
      {"clipped", whole, {0, 0}, {1024, 1024}, blue, orange, {1, 0, true}},
      {"clipped, opaque", whole, {0, 0}, {1024, 1024}, {0.2, 0.45, 0.9, 1}, orange, {1, 0, true}},
  };
  for (const Case& c : cases) {
    for (const int size : {31, 200, 1024}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(size));
      EXPECT_EQ(placedFillDifference(
                    size, c.placement,
                    [&](DrawingContext& context) {
                      context.fillRectWithTwoStopGradient(c.rect, c.from, c.to, c.start, c.end);
                    },
                    [&](cairo_t* cr) {
                      referenceGradient(cr, c.rect, c.from, c.to, c.start, c.end,
                                        c.placement.alpha);
                    }),
                "");
    }
  }
}

}  // namespace
}  // namespace pictova
