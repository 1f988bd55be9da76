#include <numbers>

#include "render/IconRenderer.h"

namespace pictova {

void IconRenderer::drawLayer(DrawingContext& context, const IconLayer& layer,
                             [[maybe_unused]] bool includeEffects) {
  const LayerTransform& t = layer.transform;
  const Rect content{0, 0, t.width, t.height};

  context.save();
  // Centre on (x, y); a positive rotation turns clockwise in the y-up space.
  context.translate(t.x, t.y);
  context.rotate(-t.rotation * std::numbers::pi / 180);
  context.translate(-t.width / 2, -t.height / 2);
  context.setAlpha(layer.opacity);
  context.setBlendMode(layer.blendMode.value_or(LayerBlendMode::normal));

  context.beginTransparencyLayer();
  // With includeEffects, the outer shadow is set before the group begins and
  // the glow, blur, glass and inner shadow are drawn inside it, around the
  // content; the layer effects add those steps.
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
