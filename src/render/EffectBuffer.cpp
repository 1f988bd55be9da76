/*
 * Draws effect content into transparent offscreen images of bounded pixel size. offscreenContext
 * turns a size in units and a scale into pixel counts, then runs the caller's draw function on a
 * context that still measures in those units; layerShapeImage goes through it to render a layer's
 * silhouette.
 */
#include <algorithm>
#include <cmath>

#include "model/TextUtilities.h"
#include "render/EffectLimits.h"
#include "render/IconRenderer.h"

namespace pictova {

double IconRenderer::effectScale(const DrawingContext& context) {
  return clamped(context.deviceScale(), 0.02, 4);
}

std::optional<RenderedImage> IconRenderer::offscreenContext(
    double width, double height, double scale, const std::function<void(DrawingContext&)>& draw) {
  // Written as negated comparisons so that NaN is turned away as well; the next line catches
  // finite values whose product overflows.
  if (!(width > 0) || !(height > 0) || !(scale > 0)) return std::nullopt;
  if (!std::isfinite(width * scale) || !std::isfinite(height * scale)) return std::nullopt;
  // The longer side is limited to 4096 pixels; the other keeps the ratio.
  const double longer = std::max(width, height) * scale;
  // 1024 x 512 units at scale 8 make a longer side of 8192, so the factor is 0.5 and the image
  // 4096 x 2048.
  const double factor = longer <= 1 ? 1 : std::min(1.0, maximumEffectBufferSide / longer);
  auto pixels = [&](double length) {
    // Rounding up keeps a partly covered last pixel, and clamping before the cast keeps the count
    // within int.
    return int(std::clamp(std::ceil(length * scale * factor), 1.0, maximumEffectBufferSide));
  };
  const int pixelWidth = pixels(width), pixelHeight = pixels(height);
  return RenderedImage::draw(
      pixelWidth, pixelHeight, RenderedImage::Format::transparent, [&](cairo_t* cr) {
        DrawingContext context(cr, {double(pixelWidth), double(pixelHeight)}, {width, height});
        draw(context);
      });
}

std::optional<RenderedImage> IconRenderer::layerShapeImage(const IconLayer& layer, double width,
                                                           double height, double scale) {
  // Only the silhouette's alpha matters: plain white, no stroke.
  IconLayer silhouette = layer;
  silhouette.fill = {1, 1, 1, 1};
  silhouette.gradientEnd.reset();
  silhouette.gradient.reset();
  silhouette.gradientEnabled = false;
  silhouette.svgFillMode = SVGFillMode::original;
  silhouette.strokeColor.reset();
  return offscreenContext(width, height, scale, [&](DrawingContext& context) {
    drawLayerContent(context, silhouette, {0, 0, width, height});
  });
}

}  // namespace pictova
