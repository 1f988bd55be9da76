#include "canvas/LayerPaddings.h"

#include "render/IconRenderer.h"

namespace pictova {

double LayerPaddings::of(const IconLayer& layer) {
  const auto found = measured_.find(layer.id);
  if (found != measured_.end() && found->second.layer == layer) {
    found->second.used = true;
    return found->second.padding;
  }
  const double padding = IconRenderer::previewPadding(layer);
  measured_.insert_or_assign(layer.id, Measured{layer, padding});
  return padding;
}

void LayerPaddings::forgetUnused() {
  std::erase_if(measured_, [](const auto& entry) { return !entry.second.used; });
  for (auto& [id, measured] : measured_) measured.used = false;
}

}  // namespace pictova
