/*
 * Measures how far a layer draws beyond its frame and past the artboard's edges. effectOutset
 * finds the reach of the effects, effectPadding rounds it up, and previewPadding adds the
 * content's own overhang and bounds the sum so that it can size a bitmap. reachPastArtboard takes
 * its padding from the caller.
 */
#include <algorithm>
#include <cmath>

#include "render/DrawingContext.h"
#include "render/IconRenderer.h"

namespace pictova {

double IconRenderer::effectPadding(const IconLayer& layer) {
  return std::ceil(effectOutset(layer));
}

// The widest effect decides, not the sum: a blur of 5 reaches 15, a visible shadow of radius 8
// without set offsets 2 * 8 + 10 = 26, so the result is 26.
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
  // What the content itself draws beyond its frame: a stroke's outer half,
  // text wider or taller than the frame.
  const Rect frame{0, 0, layer.transform.width, layer.transform.height};
  const Rect content = contentBounds(layer, frame);
  // The 0.0 keeps content smaller than its frame from reducing the padding.
  const double extra = std::max({0.0, frame.minX() - content.minX(), frame.minY() - content.minY(),
                                 content.maxX() - frame.maxX(), content.maxY() - frame.maxY()});
  const double padding = std::ceil(effectPadding(layer) + extra);
  // Non-finite values from a damaged layer must not size a bitmap.
  if (!std::isfinite(padding) || padding <= 0) return 0;
  return std::min(padding, DrawingContext::artboardUnits);
}

IconRenderer::EdgeReach IconRenderer::reachPastArtboard(const LayerTransform& t, double padding) {
  const auto half = t.rotatedHalfExtents();
  const double side = DrawingContext::artboardUnits;
  // Positive means past that edge, negative is room left: padding 10, half width 50 and x 40 give
  // left 20. y grows upward, so top is measured against side and bottom against 0.
  return {.left = padding + half.width - t.x,
          .top = t.y + half.height + padding - side,
          .right = t.x + half.width + padding - side,
          .bottom = padding + half.height - t.y};
}

}  // namespace pictova
