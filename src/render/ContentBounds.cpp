#include <cmath>

#include "render/IconRenderer.h"

namespace pictova {

Rect IconRenderer::contentBounds(const IconLayer& layer, const Rect& rect) {
  if (layer.kind == LayerKind::shape && layer.strokeColor) {
    // Strokes are centred on the outline: half their width lies outside.
    const double width = layer.strokeWidth.value_or(8);
    return rect.insetBy(std::isfinite(width) ? -std::max(width, 0.0) / 2 : 0);
  }
  if (layer.kind == LayerKind::text) {
    const Size text = textSize(layer);
    return rect.united(
        {rect.midX() - text.width / 2, rect.midY() - text.height / 2, text.width, text.height});
  }
  return rect;
}

}  // namespace pictova
