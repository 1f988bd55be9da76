/*
 * Compares the renderer's central fade with one filled by Cairo's radial gradient, in two ways.
 * The first test draws whole grid backgrounds and rebuilds each from its parts: the gradient, the
 * reference light, then the grid with its own light switched off. The second calls the context's
 * fade directly under several placements. Both expect an empty string from the difference helpers,
 * so a failure prints what the helper found.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "model/ModelEnums.h"
#include "render/BlueprintGrid.h"
#include "render/IconRenderer.h"
#include "render/PixelDifference.h"

namespace pictova {
namespace {

// The central fade must leave every byte as Cairo's own radial gradient fill
// left it: the reference draws that fill with plain Cairo calls.

constexpr double artboard = DrawingContext::artboardUnits;

void referenceFade(cairo_t* cr, const Rect& rect, Point center, double radius,
                   const RGBAColor& color, double alpha = 1) {
  cairo_pattern_t* pattern =
      cairo_pattern_create_radial(center.x, center.y, 0, center.x, center.y, radius);
  cairo_pattern_add_color_stop_rgba(pattern, 0, color.red, color.green, color.blue, color.alpha);
  // The end stop keeps the colour and drops only the alpha; with the pad extend, points beyond the
  // radius stay fully transparent.
  cairo_pattern_add_color_stop_rgba(pattern, 1, color.red, color.green, color.blue, 0);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  paintClippedToRect(cr, rect, pattern, alpha);
}

IconProject gridProject(BackgroundStyle style, std::optional<double> opacity) {
  IconProject project;
  project.backgroundStyle = style;
  project.backgroundTop = {0.2, 0.45, 0.9, 0.6};
  project.backgroundBottom = {0.95, 0.3, 0.1, 1};
  project.backgroundGridOpacity = opacity;
  return project;
}

// Every grid background with a light, drawn as the export draws it, against
// the same background whose light is Cairo's radial fill.
TEST(CentralFade, GridLightsMatchCairosRadialFillByteForByte) {
  const int sizes[] = {1, 2, 15, 16, 17, 64, 255, 256, 300, 511, 568, 1023, 1024, 1025, 1088, 1240};
  const std::optional<double> opacities[] = {std::nullopt, 0.05, 0.5, 2};
  const Rect rect{0, 0, artboard, artboard};
  int lit = 0;
  for (const auto& [style, name] : EnumTable<BackgroundStyle>::entries) {
    const BlueprintGrid* grid = BlueprintGrid::forStyle(style);
    // Styles without a grid give null here, and grids without a light have no fade to compare.
    if (!grid || !grid->light) continue;
    ++lit;
    // The table's grid is const, so the light is switched off in a copy; otherwise the reference
    // would get the light twice.
    BlueprintGrid unlit = *grid;
    unlit.light = false;
    for (const auto opacity : opacities) {
      for (const bool opaque : {false, true}) {
        const auto format =
            opaque ? RenderedImage::Format::opaque : RenderedImage::Format::transparent;
        const IconProject project = gridProject(style, opacity);
        for (const int size : sizes) {
          SCOPED_TRACE(std::string(name) + " opacity " +
                       (opacity ? std::to_string(*opacity) : "unset") +
                       (opaque ? " opaque " : " transparent ") + std::to_string(size));
          EXPECT_EQ(backgroundDifference(
                        size, format, project,
                        [&](cairo_t* cr, DrawingContext& context) {
                          // The order matters: the light lies over the gradient and under the grid
                          // lines, and translucent paint blended in another order gives other
                          // bytes.
                          IconRenderer::drawBackgroundGradient(context, project, opaque, rect);
                          // An unset opacity counts as 1. The clamp keeps the light's centre alpha
                          // between 0.005 and 0.2; opacity 0.5 gives 0.05.
                          const double g = std::clamp(opacity.value_or(1), 0.05, 2.0);
                          referenceFade(cr, rect, rect.center(), 0.72 * rect.width,
                                        {1, 1, 1, std::min(0.1 * g, 1.0)});
                          unlit.draw(context, rect, project.backgroundGridScale, opacity);
                        }),
                    "");
        }
      }
    }
  }
  // Keeps the test from passing because the loop skipped its styles. Four lit styles, 4 opacities,
  // 2 formats and 16 sizes make 512 comparisons.
  EXPECT_EQ(lit, 4);
}

// Fades the fast way cannot take (part of the bitmap, a translucent or
// rotated context) and other colours, radii and clips still match.
TEST(CentralFade, OtherPlacementsMatchCairosRadialFill) {
  struct Case {
    const char* name;
    Rect rect;
    Point center;
    double radius;
    RGBAColor color;
    FillPlacement placement = {};
  };
  // Radius 737.28 is 0.72 * 1024, just past the corners at about 724 units from the centre, so
  // that centred fade is still faintly visible there. At size 31 a pixel spans about 33 units, so
  // the radius of 3 is far smaller than one pixel.
  const Case cases[] = {
      {"whole, coloured", {0, 0, artboard, artboard}, {512, 512}, 737.28, {0.3, 0.7, 0.2, 0.9}},
      {"whole, off centre", {0, 0, artboard, artboard}, {300, 700}, 400, {1, 1, 1, 0.2}},
      {"whole, tiny radius", {0, 0, artboard, artboard}, {512, 512}, 3, {1, 1, 1, 1}},
      {"part of the bitmap", {100, 100, 600, 600}, {400, 400}, 300, {1, 1, 1, 0.1}},
      {"translucent", {0, 0, artboard, artboard}, {512, 512}, 737.28, {1, 1, 1, 0.1}, {0.5}},
      {"rotated", {0, 0, artboard, artboard}, {512, 512}, 737.28, {1, 1, 1, 0.1}, {1, 0.3}},
      {"clipped", {0, 0, artboard, artboard}, {512, 512}, 737.28, {1, 1, 1, 0.1}, {1, 0, true}},
  };
  for (const Case& c : cases) {
    for (const int size : {31, 200, 1024}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(size));
      EXPECT_EQ(placedFillDifference(
                    size, c.placement,
                    [&](DrawingContext& context) {
                      context.fillRectWithCentralFade(c.rect, c.center, c.radius, c.color);
                    },
                    [&](cairo_t* cr) {
                      // The reference takes plain Cairo calls without a drawing context, so the
                      // placement's alpha has to be handed to it.
                      referenceFade(cr, c.rect, c.center, c.radius, c.color, c.placement.alpha);
                    }),
                "");
    }
  }
}

}  // namespace
}  // namespace pictova
