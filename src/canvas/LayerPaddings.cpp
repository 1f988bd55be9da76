#include "canvas/LayerPaddings.h"

#include <utility>

#include "render/IconRenderer.h"

namespace pictova {

double LayerPaddings::of(const IconLayer& layer) { return measure(layer, nullptr); }

double LayerPaddings::of(const SharedList<IconLayer>& layers, std::size_t index) {
  // Kept until the measures of these calls are forgotten or asked for again.
  if (listed_.empty() || !listed_.back().sharesListWith(layers)) listed_.push_back(layers);
  const IconLayer& layer = layers[index];
  const auto found = measured_.find(layer.id);
  if (found != measured_.end() && found->second.element == &layer) {
    found->second.used = true;
    return found->second.padding;
  }
  return measure(layer, &layer);
}

double LayerPaddings::measure(const IconLayer& layer, const IconLayer* element) {
  const auto found = measured_.find(layer.id);
  if (found != measured_.end() && found->second.layer == layer) {
    found->second.used = true;
    found->second.element = element;
    return found->second.padding;
  }
  const double padding = IconRenderer::previewPadding(layer);
  measured_.insert_or_assign(layer.id, Measured{layer, element, padding});
  return padding;
}

void LayerPaddings::forgetUnused() {
  std::erase_if(measured_, [](const auto& entry) { return !entry.second.used; });
  for (auto& [id, measured] : measured_) measured.used = false;
  listedBefore_ = std::exchange(listed_, {});
}

}  // namespace pictova
