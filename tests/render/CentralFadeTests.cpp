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
  cairo_pattern_add_color_stop_rgba(pattern, 1, color.red, color.green, color.blue, 0);
  cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_save(cr);
  cairo_new_path(cr);
  cairo_move_to(cr, rect.minX(), rect.minY());
  cairo_line_to(cr, rect.maxX(), rect.minY());
  cairo_line_to(cr, rect.maxX(), rect.maxY());
  cairo_line_to(cr, rect.minX(), rect.maxY());
  cairo_close_path(cr);
  cairo_clip(cr);
  cairo_set_source(cr, pattern);
  cairo_paint_with_alpha(cr, alpha);
  cairo_restore(cr);
  cairo_pattern_destroy(pattern);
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
    if (!grid || !grid->light) continue;
    ++lit;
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
          const auto drawn = RenderedImage::draw(size, size, format, [&](cairo_t* cr) {
            DrawingContext context(cr, size);
            IconRenderer::drawBackground(context, project, opaque, rect);
          });
          const auto reference = RenderedImage::draw(size, size, format, [&](cairo_t* cr) {
            DrawingContext context(cr, size);
            IconRenderer::drawBackgroundGradient(context, project, opaque, rect);
            const double g = std::clamp(opacity.value_or(1), 0.05, 2.0);
            referenceFade(cr, rect, rect.center(), 0.72 * rect.width,
                          {1, 1, 1, std::min(0.1 * g, 1.0)});
            unlit.draw(context, rect, project.backgroundGridScale, opacity);
          });
          ASSERT_TRUE(drawn && reference);
          EXPECT_EQ(firstDifference(*drawn, *reference), "");
        }
      }
    }
  }
  EXPECT_EQ(lit, 4);
}

// A diamond whose bounds cover the bitmap while its corners are cut.
Path diamond() {
  Path path;
  path.moveTo({512, -600});
  path.lineTo({1700, 512});
  path.lineTo({512, 1700});
  path.lineTo({-600, 512});
  path.close();
  return path;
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
    double alpha = 1;
    double rotation = 0;
    bool clipped = false;
  };
  const Case cases[] = {
      {"whole, coloured", {0, 0, artboard, artboard}, {512, 512}, 737.28, {0.3, 0.7, 0.2, 0.9}},
      {"whole, off centre", {0, 0, artboard, artboard}, {300, 700}, 400, {1, 1, 1, 0.2}},
      {"whole, tiny radius", {0, 0, artboard, artboard}, {512, 512}, 3, {1, 1, 1, 1}},
      {"part of the bitmap", {100, 100, 600, 600}, {400, 400}, 300, {1, 1, 1, 0.1}},
      {"translucent", {0, 0, artboard, artboard}, {512, 512}, 737.28, {1, 1, 1, 0.1}, 0.5},
      {"rotated", {0, 0, artboard, artboard}, {512, 512}, 737.28, {1, 1, 1, 0.1}, 1, 0.3},
      {"clipped", {0, 0, artboard, artboard}, {512, 512}, 737.28, {1, 1, 1, 0.1}, 1, 0, true},
  };
  for (const Case& c : cases) {
    for (const int size : {31, 200, 1024}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(size));
      auto draw = [&](bool reference) {
        return RenderedImage::draw(
            size, size, RenderedImage::Format::transparent, [&](cairo_t* cr) {
              DrawingContext context(cr, size);
              context.fillRect({0, 0, artboard, artboard}, Paint::color({0.1, 0.2, 0.6, 0.7}));
              context.rotate(c.rotation);
              if (c.clipped) context.clip(diamond());
              if (!reference) {
                context.setAlpha(c.alpha);
                context.fillRectWithCentralFade(c.rect, c.center, c.radius, c.color);
                return;
              }
              referenceFade(cr, c.rect, c.center, c.radius, c.color, c.alpha);
            });
      };
      const auto drawn = draw(false), reference = draw(true);
      ASSERT_TRUE(drawn && reference);
      EXPECT_EQ(firstDifference(*drawn, *reference), "");
    }
  }
}

}  // namespace
}  // namespace pictova
