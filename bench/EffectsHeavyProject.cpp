/*
 * Assembles an IconProject wholly from values in memory. Two helpers first produce image bytes,
 * one from an SVG literal and one by drawing with cairo and encoding the result as PNG; these fill
 * two image layers that join shape, text and symbol layers. A separate function takes such a
 * project and hands back a copy with effect fields cleared. No state is shared between calls.
 */
#include "EffectsHeavyProject.h"

#include <stdexcept>
#include <string>

#include "render/IconRenderer.h"

namespace pictova::bench {

namespace {

// Fields not set here keep IconLayer's own defaults, so callers assign only what differs.
IconLayer layer(LayerKind kind, LayerTransform transform, RGBAColor fill) {
  IconLayer l;
  l.kind = kind;
  l.transform = transform;
  l.fill = fill;
  return l;
}

}  // namespace

Bytes svgArtwork() {
  const std::string svg =
      R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
      R"(<path d="M10 80 C 30 10, 70 10, 90 80 Z" fill="#ff8800" stroke="#222" stroke-width="3"/>)"
      R"(<circle cx="50" cy="60" r="14" fill="#00aaff"/></svg>)";
  // Copies exactly svg.size() characters, so no terminating null ends up in the data.
  return Bytes(std::vector<std::uint8_t>(svg.begin(), svg.end()));
}

Bytes ringedPNG(int side) {
  const auto image =
      RenderedImage::draw(side, side, RenderedImage::Format::transparent, [side](cairo_t* cr) {
        // A double keeps the divisions below fractional: for a side of 30, s / 50 is 0.6, where
        // int division would give 0 and change the first radius.
        const double s = side;
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, s, s);
        cairo_pattern_add_color_stop_rgb(gradient, 0, 0.9, 0.2, 0.4);
        cairo_pattern_add_color_stop_rgb(gradient, 1, 0.1, 0.4, 0.9);
        cairo_set_source(cr, gradient);
        cairo_paint(cr);
        // The context holds its own reference to its source, so this drops only the local one.
        cairo_pattern_destroy(gradient);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        cairo_set_line_width(cr, 9 * s / 2000);
        // For a side of 2000 the radii run 40, 100, 160 up to 1360, which is 23 rings. The limit
        // of 1400 lies just under the half diagonal, about 1414, so rings reach into the corners.
        for (double r = s / 50; r < 0.7 * s; r += 0.03 * s) {
          cairo_arc(cr, s / 2, s / 2, r, 0, 6.2832);
          // Stroking also clears the path; otherwise a line would join each ring to the next.
          cairo_stroke(cr);
        }
      });
  // A failed drawing and a failed encoding both end as an empty optional, so one check covers
  // them.
  const auto png = image ? IconRenderer::encodePNG(*image) : std::nullopt;
  if (!png) throw std::runtime_error("could not make the benchmark PNG");
  return Bytes(*png);
}

IconProject effectsHeavyProject() {
  IconProject project;
  project.backgroundStyle = BackgroundStyle::technicalMatrix;
  project.backgroundTop = {0.05, 0.12, 0.25, 1};
  project.backgroundBottom = {0.02, 0.04, 0.1, 1};

  IconLayer shape = layer(LayerKind::shape, {512, 560, 560, 560, 0}, {0.2, 0.55, 1, 1});
  shape.shape = ShapeKind::roundedRectangle;
  shape.strokeColor = RGBAColor{1, 1, 1, 0.9};
  shape.strokeWidth = 12;
  shape.shadowOpacity = 0.5;
  shape.shadowRadius = 24;
  shape.glowEnabled = true;
  shape.glowColor = RGBAColor{0.4, 0.8, 1, 1};

  IconLayer text = layer(LayerKind::text, {512, 180, 700, 160, 0}, {1, 1, 1, 1});
  text.text = "Pictova";
  text.fontName = "DejaVuSans-Bold";
  text.fontSize = 120;
  text.gradientEnabled = true;
  text.gradientEnd = RGBAColor{1, 0.5, 0.1, 1};
  text.innerShadowEnabled = true;

  IconLayer symbol = layer(LayerKind::symbol, {512, 600, 360, 360, 0}, {1, 1, 1, 1});
  symbol.symbolName = "star.fill";
  symbol.glassEnabled = true;

  IconLayer artwork = layer(LayerKind::image, {260, 820, 260, 260, 0}, {1, 1, 1, 1});
  artwork.imageData = svgArtwork();
  artwork.sourceUTI = "public.svg-image";
  artwork.sourceFilename = "artwork.svg";
  artwork.blurRadius = 12;

  IconLayer mask = layer(LayerKind::shape, {790, 820, 300, 300, 0}, {1, 1, 1, 1});
  mask.shape = ShapeKind::circle;
  IconLayer photo = layer(LayerKind::image, {790, 820, 340, 340, 0}, {1, 1, 1, 1});
  photo.imageData = ringedPNG(2000);
  photo.sourceUTI = "public.png";
  photo.sourceFilename = "photo.png";
  // The link is by id, so the mask must exist before this line and goes into the same layer list
  // below.
  photo.maskLayerID = mask.id;

  project.layers = {shape, text, symbol, artwork, mask, photo};
  return project;
}

// Works on its by-value parameter, so a caller's named project stays unchanged. Stroke, text
// gradient and mask link are kept.
IconProject withoutEffects(IconProject project) {
  for (auto& l : project.layers) {
    l.shadowOpacity = 0;
    l.glowEnabled = false;
    l.blurRadius.reset();
    l.glassEnabled = false;
    l.innerShadowEnabled = false;
  }
  return project;
}

}  // namespace pictova::bench
