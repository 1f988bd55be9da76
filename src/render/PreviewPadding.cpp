#include <algorithm>
#include <cmath>

#include "render/IconRenderer.h"

namespace pictova {

double IconRenderer::effectPadding(const IconLayer& layer) {
  return std::ceil(effectOutset(layer));
}

double IconRenderer::effectOutset(const IconLayer& layer) {
  double padding = layer.blurRadius ? 3 * *layer.blurRadius : 0;
  if (layer.shadowOpacity > 0) {
    const double offset = std::max(std::fabs(layer.shadowOffsetX.value_or(0)),
                                   std::fabs(layer.shadowOffsetY.value_or(10)));
    padding = std::max(padding, 2 * layer.shadowRadius + offset);
  }
  if (layer.glowEnabled.value_or(false))
    padding = std::max(padding, 2 * layer.glowRadius.value_or(24));
  return padding;
}

double IconRenderer::previewPadding(const IconLayer& layer) {
  double extra = 0;
  if (layer.kind == LayerKind::text) {
    const Size text = textSize(layer);
    extra = std::max({0.0, (text.width - layer.transform.width) / 2,
                      (text.height - layer.transform.height) / 2});
  } else if (layer.kind == LayerKind::shape && layer.strokeColor) {
    const double stroke = layer.strokeWidth.value_or(8);
    extra = std::isfinite(stroke) ? std::max(stroke, 0.0) / 2 : 0;
  }
  const double padding = std::ceil(effectPadding(layer) + extra);
  // Non-finite values from a damaged layer must not size a bitmap.
  return std::isfinite(padding) && padding > 0 ? padding : 0;
}

}  // namespace pictova
