#include <algorithm>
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

Rect IconRenderer::drawnBounds(const IconLayer& layer, const Rect& rect, bool includeEffects) {
  // Mitred stroke joins reach up to five stroke widths out (Cairo's miter
  // limit of 10 half-widths); glyphs may overhang their advance a little.
  const double stroke = layer.kind == LayerKind::shape && layer.strokeColor
                            ? std::max(layer.strokeWidth.value_or(8), 0.0)
                            : 0;
  const double slack = 5 * stroke + 0.1 * std::max(rect.width, rect.height) + 2;
  const double effects = includeEffects ? effectOutset(layer) : 0;
  return contentBounds(layer, rect).insetBy(-(effects + slack));
}

bool IconRenderer::drawsPastArtboard(const IconLayer& layer, bool includeEffects) {
  // Its group is clipped to the whole pixels around these bounds, which stay
  // inside the artboard's pixels when the bounds stay inside its units.
  const LayerTransform& t = layer.transform;
  const Rect bounds = drawnBounds(layer, {0, 0, t.width, t.height}, includeEffects);
  const AffineTransform placement = AffineTransform::placing(t);
  for (const Point corner :
       {Point{bounds.minX(), bounds.minY()}, Point{bounds.maxX(), bounds.minY()},
        Point{bounds.minX(), bounds.maxY()}, Point{bounds.maxX(), bounds.maxY()}}) {
    const Point p = placement.apply(corner);
    // Comparisons fail for NaN: such a layer counts as reaching past.
    if (!(p.x >= 0 && p.x <= DrawingContext::artboardUnits && p.y >= 0 &&
          p.y <= DrawingContext::artboardUnits))
      return true;
  }
  return false;
}

}  // namespace pictova
