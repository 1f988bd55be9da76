#include <algorithm>

#include "render/IconRenderer.h"

namespace pictova {

void IconRenderer::drawInnerShadow(DrawingContext& context, const IconLayer& layer,
                                   const Rect& rect) {
  const double scale = effectScale(context);
  const auto shape = layerShapeImage(layer, rect.width, rect.height, scale);
  if (!shape) return;
  // The offset is in the layer's own frame, so it turns with the layer; a
  // positive y moves the shadow down. The colour's alpha is its strength.
  const InnerEdge edge{
      std::max(0.01, std::max(0.0, layer.innerShadowRadius.value_or(18))),
      {layer.innerShadowOffsetX.value_or(0), -layer.innerShadowOffsetY.value_or(8)},
      layer.innerShadowColor.value_or(RGBAColor{0, 0, 0, 0.45})};
  drawInnerEdge(context, *shape, rect, edge, scale);
}

}  // namespace pictova
