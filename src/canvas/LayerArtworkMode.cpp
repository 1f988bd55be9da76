#include "canvas/LayerArtworkMode.h"

#include "canvas/InteractiveLayerFrame.h"
#include "canvas/LayerStack.h"

namespace pictova {

bool drawsLayersOneByOne(const SharedList<IconLayer>& shownLayers, QSizeF artboardSize,
                         double displayScale, LayerPaddings& paddings) {
  if (hasVisibleMaskedLayer(shownLayers)) return false;
  const double artboardScale = InteractiveLayerFrame::artboardScale(artboardSize);
  std::int64_t bytes = 0;
  for (const IconLayer& layer : shownLayers) {
    if (!layer.isVisible) continue;
    const std::int64_t side =
        InteractiveLayerFrame::previewPixelSize(layer, artboardScale, displayScale, paddings);
    bytes += side * side * 4;
    if (bytes > layerImagesBudget) return false;
  }
  return true;
}

}  // namespace pictova
