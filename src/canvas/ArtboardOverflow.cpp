#include "canvas/ArtboardOverflow.h"

#include <algorithm>

#include "canvas/CanvasInteractionMath.h"
#include "ui/LayerNumberLimit.h"

namespace pictova {

namespace {

constexpr double artboardUnits = 1024;

}  // namespace

bool layersExceedArtboard(const SharedList<IconLayer>& layers) {
  return std::any_of(layers.begin(), layers.end(), [](const IconLayer& layer) {
    if (!layer.isVisible) return false;
    const LayerTransform& t = layer.transform;
    const QSizeF half = CanvasInteractionMath::rotatedHalfExtents(t);
    return t.x - half.width() < 0 || t.x + half.width() > artboardUnits ||
           t.y - half.height() < 0 || t.y + half.height() > artboardUnits;
  });
}

QMarginsF artboardOverflowInsets(const SharedList<IconLayer>& layers, double scale) {
  double minX = 0, maxX = artboardUnits, minY = 0, maxY = artboardUnits;
  for (const IconLayer& layer : layers) {
    if (!layer.isVisible) continue;
    const LayerTransform& t = layer.transform;
    const QSizeF half = CanvasInteractionMath::rotatedHalfExtents(t);
    minX = std::min(minX, t.x - half.width());
    maxX = std::max(maxX, t.x + half.width());
    minY = std::min(minY, t.y - half.height());
    maxY = std::max(maxY, t.y + half.height());
  }
  // Artwork from a file may lie anywhere a double reaches; the scroll content
  // goes no further than the limit of typed numbers, so it stays measurable.
  const auto bounded = [](double units) {
    return std::clamp(units, -layerNumberLimit, artboardUnits + layerNumberLimit);
  };
  minX = bounded(minX);
  maxX = bounded(maxX);
  minY = bounded(minY);
  maxY = bounded(maxY);
  // left = leading, top = the artboard's upper edge (y = 1024).
  return QMarginsF(48 + (0 - minX) * scale, 64 + (maxY - artboardUnits) * scale,
                   48 + (maxX - artboardUnits) * scale, 64 + (0 - minY) * scale);
}

}  // namespace pictova
