/*
 * Grows a layer's unrotated frame by its text, stroke and effects, then takes the upright box
 * around that rectangle once it is turned about its centre (x, y).
 */
#include "export/LayerArtworkBounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/IconRenderer.h"

namespace pictova {

namespace {

// Half the stroke width of a stroked shape: the part drawn outside its frame.
double strokeOutset(const IconLayer& layer) {
  if (layer.kind != LayerKind::shape || !layer.strokeColor) return 0;
  // A stroke colour without a width counts as 8 units wide, so 4 of them lie outside the frame.
  const double width = layer.strokeWidth.value_or(8);
  return std::isfinite(width) ? std::max(width, 0.0) / 2 : 0;
}

}  // namespace

Rect layerArtworkBounds(const IconLayer& layer) {
  const LayerTransform& t = layer.transform;
  double width = t.width;
  double height = t.height;
  if (layer.kind == LayerKind::text) {
    const Size text = IconRenderer::textSize(layer);
    width = std::max(width, text.width);
    height = std::max(height, text.height);
  }
  const double grow = 2 * (strokeOutset(layer) + IconRenderer::effectOutset(layer));
  width += grow;
  height += grow;

  const double angle = t.rotation * std::numbers::pi / 180;
  const double cosine = std::fabs(std::cos(angle));
  const double sine = std::fabs(std::sin(angle));
  // The absolute values keep both extents positive at any angle: a 100 x 20 box turned 90 degrees
  // comes out 20 wide and 100 high.
  const double halfWidth = (width * cosine + height * sine) / 2;
  const double halfHeight = (width * sine + height * cosine) / 2;
  return {t.x - halfWidth, t.y - halfHeight, 2 * halfWidth, 2 * halfHeight};
}

}  // namespace pictova
