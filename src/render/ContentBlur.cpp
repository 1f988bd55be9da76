#include <algorithm>
#include <cmath>

#include "model/TextUtilities.h"
#include "render/EffectImageCaches.h"
#include "render/EffectLimits.h"
#include "render/GaussianBlur.h"
#include "render/IconRenderer.h"

namespace pictova {

IconRenderer::BlurredImage IconRenderer::blurredLayerImage(const IconLayer& layer, const Rect& rect,
                                                           double radius, const Rect& visible) {
  const double r = clamped(radius, 0, maximumEffectLength);
  // Three sigmas of room around the content (sigma = radius).
  const double padding = std::ceil(3 * r * GaussianBlur::contentSigmaPerRadius);
  const Rect content = contentBounds(layer, rect);
  const Rect padded = content.insetBy(-padding);
  if (padded.isEmpty() || !std::isfinite(padded.width) || !std::isfinite(padded.height) ||
      !std::isfinite(padded.x) || !std::isfinite(padded.y))
    return {};
  // Blurred pixels outside the visible part, and content further from it
  // than the padding, change no pixel of the output: a blur far wider than
  // the canvas costs no more than one of the canvas and its content.
  const Rect shown = padded.intersection(visible);
  const Rect source = content.intersection(visible.insetBy(-padding));
  if (shown.isEmpty()) return {};
  const Rect bounds = source.isEmpty() ? shown : shown.united(source);

  // One pixel per unit of the layer's frame whatever the output size, but no
  // side above 4096 pixels: a larger layer is blurred at a lower density
  // with its radius scaled alike, and the image is resampled when drawn.
  const double longer = std::max(bounds.width, bounds.height);
  const double factor = std::min(1.0, maximumEffectBufferSide / longer);
  auto pixels = [&](double length) {
    return int(std::clamp(std::ceil(length * factor), 1.0, maximumEffectBufferSide));
  };
  const int width = pixels(bounds.width), height = pixels(bounds.height);
  // Renders whose visible parts give the same bounds share the blur.
  auto image = EffectImageCaches::blurs().get({layer, rect, r, bounds}, [&] {
    return RenderedImage::draw(width, height, RenderedImage::Format::transparent, [&](cairo_t* cr) {
      {
        DrawingContext context(cr, {double(width), double(height)}, {bounds.width, bounds.height});
        context.translate(-bounds.minX(), -bounds.minY());
        drawLayerContent(context, layer, rect);
      }
      cairo_surface_t* buffer = cairo_get_target(cr);
      cairo_surface_flush(buffer);
      GaussianBlur::apply({cairo_image_surface_get_data(buffer), width, height,
                           cairo_image_surface_get_stride(buffer), 4},
                          r * factor * GaussianBlur::contentSigmaPerRadius);
      cairo_surface_mark_dirty(buffer);
    });
  });
  if (!image) return {};
  return {*image, bounds};
}

}  // namespace pictova
