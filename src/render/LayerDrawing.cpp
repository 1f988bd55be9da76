/*
 * Draws a layer in two steps: its content goes into a group apart, which is then composited onto
 * the canvas. Both steps set the same placement through placeLayer, so a group can be kept between
 * them if the layer, the effects flag and the context's transform stay the same.
 */
#include "render/IconRenderer.h"

namespace pictova {

void IconRenderer::drawLayer(DrawingContext& context, const IconLayer& layer, bool includeEffects,
                             const GlassBackdrop* glassBackdrop) {
  // The argument is evaluated first, so the group is finished and the context restored before
  // compositeLayer places the layer again.
  compositeLayer(context, layer, includeEffects,
                 drawLayerApart(context, layer, includeEffects, glassBackdrop));
}

// Leaves the context saved: the caller must restore it once after drawing.
void IconRenderer::placeLayer(DrawingContext& context, const IconLayer& layer,
                              bool includeEffects) {
  const LayerTransform& t = layer.transform;
  context.save();
  // From here on units are the layer's own, its rectangle starting at 0, 0.
  context.concat(AffineTransform::placing(t));
  context.setAlpha(layer.opacity);
  context.setBlendMode(layer.blendMode.value_or(LayerBlendMode::normal));
  if (includeEffects && layer.shadowOpacity > 0) context.setShadow(outerShadow(layer, context));
  // A group is as large as the clip: limit it to what the layer can draw.
  context.clipToDeviceBox(drawnBounds(layer, {0, 0, t.width, t.height}, includeEffects));
}

DrawingContext::Group IconRenderer::drawLayerApart(DrawingContext& context, const IconLayer& layer,
                                                   bool includeEffects,
                                                   const GlassBackdrop* glassBackdrop) {
  const LayerTransform& t = layer.transform;
  const Rect content{0, 0, t.width, t.height};
  placeLayer(context, layer, includeEffects);
  context.beginTransparencyLayer();
  if (includeEffects)
    drawEffects(context, layer, content, glassBackdrop, AffineTransform::placing(t));
  else
    drawLayerContent(context, layer, content);
  // Nothing reaches the canvas yet; the restore below drops the placement.
  DrawingContext::Group group = context.endTransparencyLayerApart();
  context.restore();
  return group;
}

void IconRenderer::compositeLayer(DrawingContext& context, const IconLayer& layer,
                                  bool includeEffects, DrawingContext::Group group) {
  placeLayer(context, layer, includeEffects);
  // Opacity, blend mode and shadow were set just above, so they apply to the group as a whole.
  context.compositeTransparencyLayer(std::move(group));
  context.restore();
}

void IconRenderer::drawLayerContent(DrawingContext& context, const IconLayer& layer,
                                    const Rect& rect) {
  // There is no default: a kind without a case draws nothing.
  switch (layer.kind) {
    case LayerKind::shape:
      drawShapeContent(context, layer, rect);
      return;
    case LayerKind::text:
      drawTextContent(context, layer, rect);
      return;
    case LayerKind::image:
      drawArtworkContent(context, layer, rect);
      return;
    case LayerKind::symbol:
      drawSymbolContent(context, layer, rect);
      return;
  }
}

}  // namespace pictova
