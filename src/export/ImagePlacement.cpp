/*
 * Centres a square image on a canvas, cut to a rounded rectangle or circle if asked. The canvas
 * size is settled first, and the input is returned as it is when nothing would change. Otherwise
 * the origin moves to the square's corner, so the clip path and the painting both work in the
 * square's own coordinates.
 */
#include "export/ImagePlacement.h"

#include <limits>
#include <numbers>

namespace pictova {

namespace {

constexpr double artboardSize = 1024;

void addClipPath(cairo_t* cr, ImageClip clip, double side) {
  switch (clip) {
    case ImageClip::none:
      cairo_rectangle(cr, 0, 0, side, side);
      break;
    case ImageClip::roundedRectangle: {
      // The radius is stated for a 1024 unit artboard and scales with the side: at 512 px it is
      // half.
      const double r = ImagePlacement::launcherCornerRadius * side / artboardSize;
      constexpr double quarter = std::numbers::pi / 2;
      cairo_new_sub_path(cr);
      // Cairo's angles grow clockwise on screen, so the arcs run from top right through bottom
      // right and bottom left to top left, and cairo_arc joins them with straight edges.
      cairo_arc(cr, side - r, r, r, -quarter, 0);
      cairo_arc(cr, side - r, side - r, r, 0, quarter);
      cairo_arc(cr, r, side - r, r, quarter, 2 * quarter);
      cairo_arc(cr, r, r, r, 2 * quarter, 3 * quarter);
      cairo_close_path(cr);
      break;
    }
    case ImageClip::circle:
      cairo_new_sub_path(cr);
      cairo_arc(cr, side / 2, side / 2, side / 2, 0, 2 * std::numbers::pi);
      cairo_close_path(cr);
      break;
  }
}

}  // namespace

std::optional<RenderedImage> ImagePlacement::placed(const RenderedImage& square, ImageClip clip,
                                                    std::int64_t canvasWidth,
                                                    std::int64_t canvasHeight) {
  const std::int64_t side = square.width();
  // A zero or negative dimension stands for the square's own side.
  const std::int64_t width = canvasWidth > 0 ? canvasWidth : side;
  const std::int64_t height = canvasHeight > 0 ? canvasHeight : side;
  if (clip == ImageClip::none && width == side && height == side) return square;
  if (width > std::numeric_limits<int>::max() || height > std::numeric_limits<int>::max())
    return std::nullopt;

  // An odd leftover pixel goes to the right and the top: side 50 on a 101 by 101 canvas gives left
  // 25 and top 26.
  const std::int64_t left = (width - side) / 2;
  const std::int64_t top = height - (height - side) / 2 - side;  // Cairo counts rows from the top
  return RenderedImage::draw(static_cast<int>(width), static_cast<int>(height),
                             RenderedImage::Format::transparent, [&](cairo_t* cr) {
                               cairo_translate(cr, static_cast<double>(left),
                                               static_cast<double>(top));
                               cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
                               addClipPath(cr, clip, static_cast<double>(side));
                               cairo_clip(cr);
                               cairo_set_source_surface(cr, square.surface(), 0, 0);
                               cairo_paint(cr);
                             });
}

}  // namespace pictova
