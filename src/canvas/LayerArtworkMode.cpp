#include "canvas/LayerArtworkMode.h"

#include "canvas/InteractiveLayerFrame.h"
#include "canvas/LayerStack.h"

namespace pictova {

bool drawsLayersOneByOne(const SharedList<IconLayer>& shownLayers, QSizeF artboardSize,
                         double displayScale, LayerPaddings& paddings) {
  if (hasVisibleMaskedLayer(shownLayers)) return false;
  const double artboardScale = InteractiveLayerFrame::artboardScale(artboardSize);
  std::int64_t bytes = 0;
  for (std::size_t index = 0; index < shownLayers.size(); ++index) {
    const IconLayer& layer = shownLayers[index];
    if (!layer.isVisible) continue;
    // Measured from the listed layer itself: an element measured before is
    // not even compared, where a preview's copy of each would be.
    const std::int64_t side = InteractiveLayerFrame::previewPixelSize(
        layer, paddings.of(shownLayers, index), artboardScale, displayScale);
    bytes += side * side * 4;
    if (bytes > layerImagesBudget) return false;
  }
  return true;
}

}  // namespace pictova
