/*
 * Draws a layer's imported artwork into a rectangle, either in its own colours or as a stencil for
 * the layer's fill. For tint and gradient, the drawing step is passed as a callback, run inside a
 * transparency layer, and then coloured there.
 */
#include "render/IconRenderer.h"
#include "render/ImportedArtwork.h"

namespace pictova {

void IconRenderer::drawArtworkContent(DrawingContext& context, const IconLayer& layer,
                                      const Rect& rect) {
  const auto artwork = ImportedArtwork::load(layer);
  if (!artwork) return;
  auto drawArtwork = [&] {
    context.drawUnflipped(rect, [&](cairo_t* cr) { artwork->draw(cr, rect.width, rect.height); });
  };
  switch (layer.effectiveSVGFillMode()) {
    case SVGFillMode::original:
      drawArtwork();
      return;
    case SVGFillMode::tint:
      drawColoredCoverage(context, layer, rect, false, drawArtwork);
      return;
    case SVGFillMode::gradient:
      drawColoredCoverage(context, layer, rect, true, drawArtwork);
      return;
  }
}

void IconRenderer::drawColoredCoverage(DrawingContext& context, const IconLayer& layer,
                                       const Rect& rect, bool gradient,
                                       const std::function<void()>& drawCoverage) {
  context.save();
  // The group starts empty, so the fill is masked by the artwork's alpha alone and not by whatever
  // the canvas already holds.
  context.beginTransparencyLayer();
  drawCoverage();
  if (gradient) {
    drawLayerFillOverCoverage(context, layer, rect);
  } else {
    // Source-in scales the fill by the coverage beneath it: an opaque fill over alpha 0.5 ends at
    // alpha 0.5.
    context.setCompositing(DrawingContext::Compositing::sourceIn);
    context.fillRect(rect, Paint::color(layer.fill));
    context.setCompositing(DrawingContext::Compositing::normal);
  }
  context.endTransparencyLayer();
  context.restore();
}

}  // namespace pictova
