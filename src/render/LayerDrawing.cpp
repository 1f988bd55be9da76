#include "render/IconRenderer.h"

namespace pictova {

void IconRenderer::drawLayer(DrawingContext& context, const IconLayer& layer, bool includeEffects,
                             const GlassBackdrop* glassBackdrop) {
  const LayerTransform& t = layer.transform;
  const Rect content{0, 0, t.width, t.height};
  const AffineTransform placement = AffineTransform::placing(t);

  context.save();
  context.concat(placement);
  context.setAlpha(layer.opacity);
  context.setBlendMode(layer.blendMode.value_or(LayerBlendMode::normal));
  if (includeEffects && layer.shadowOpacity > 0) context.setShadow(outerShadow(layer, context));

  // A group is as large as the clip: limit it to what the layer can draw.
  context.clipToDeviceBox(drawnBounds(layer, content, includeEffects));
  context.beginTransparencyLayer();
  if (includeEffects)
    drawEffects(context, layer, content, glassBackdrop, placement);
  else
    drawLayerContent(context, layer, content);
  context.endTransparencyLayer();

  context.restore();
}

void IconRenderer::drawLayerContent(DrawingContext& context, const IconLayer& layer,
                                    const Rect& rect) {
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
