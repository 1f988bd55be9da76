/*
 * Loads an SVG, draws it with cairo into a transparent square and wraps the bitmap as a QImage.
 */
#include "ui/SVGImage.h"

#include <algorithm>

#include "render/RenderedImage.h"
#include "render/SVGArtwork.h"
#include "ui/IconPreviewImage.h"

namespace pictova {

QImage svgImage(std::span<const std::uint8_t> svg, int pixels, double scale) {
  const auto artwork = SVGArtwork::load(svg);
  if (!artwork) return {};
  pixels = std::max(pixels, 1);
  const auto image =
      RenderedImage::draw(pixels, pixels, RenderedImage::Format::transparent, [&](cairo_t* cr) {
        const double side = pixels * scale;
        // For 100 pixels and scale 0.8, side is 80 and inset 10. A scale above 1 makes the inset
        // negative, so the outer parts fall outside the bitmap.
        const double inset = (pixels - side) / 2;
        cairo_translate(cr, inset, inset);
        artwork->draw(cr, side, side);
      });
  return image ? toQImage(*image) : QImage();
}

}  // namespace pictova
