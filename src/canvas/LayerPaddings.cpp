/*
 * Measures a layer's padding once and hands out the kept value until the layer changes. The
 * indexed lookup tries the cheapest proof of sameness first: the element at the same place last
 * pass, then the element kept under the layer's id, then a full comparison. forgetUnused() closes
 * a pass, drops what nobody asked for and turns this pass's places into the next one's shortcuts.
 */
#include "canvas/LayerPaddings.h"

#include <utility>

#include "render/IconRenderer.h"

namespace pictova {

double LayerPaddings::of(const IconLayer& layer) { return measure(layer, nullptr).padding; }

double LayerPaddings::of(const SharedList<IconLayer>& layers, std::size_t index) {
  // Kept until the measures of these calls are forgotten or asked for again.
  if (listed_.empty() || !listed_.back().sharesListWith(layers)) listed_.push_back(layers);
  // Sized by the first list of a pass; places past its end in a longer list are not remembered and
  // go by id.
  if (placing_.empty()) placing_.resize(layers.size());
  const IconLayer& layer = layers[index];
  Measured* measured = nullptr;
  if (index < placed_.size() && placed_[index] && placed_[index]->element == &layer) {
    measured = &use(*placed_[index]);
  } else if (const auto found = measured_.find(layer.id);
             found != measured_.end() && found->second.element == &layer) {
    measured = &use(found->second);
  } else {
    measured = &measure(layer, &layer);
  }
  if (index < placing_.size()) placing_[index] = measured;
  return measured->padding;
}

LayerPaddings::Measured& LayerPaddings::use(Measured& measured) {
  if (measured.pass != pass_) {
    measured.pass = pass_;
    ++used_;
  }
  return measured;
}

LayerPaddings::Measured& LayerPaddings::measure(const IconLayer& layer, const IconLayer* element) {
  const auto found = measured_.find(layer.id);
  if (found != measured_.end() && found->second.layer == layer) {
    found->second.element = element;
    return use(found->second);
  }
  const double padding = IconRenderer::previewPadding(layer);
  // Keeps the old pass so that a layer measured twice in one pass counts once in used_; 0 is never
  // a current pass, as they start at 1.
  const std::uint64_t pass = found != measured_.end() ? found->second.pass : 0;
  Measured& measured =
      measured_.insert_or_assign(layer.id, Measured{layer, element, padding, pass}).first->second;
  return use(measured);
}

void LayerPaddings::forgetUnused() {
  // Every measure asked for: nothing to forget, and no pass over them all.
  if (used_ != measured_.size())
    std::erase_if(measured_, [&](const auto& entry) { return entry.second.pass != pass_; });
  ++pass_;
  used_ = 0;
  // Each points to a measure of this pass, which stays.
  placed_ = std::exchange(placing_, {});
  listedBefore_ = std::exchange(listed_, {});
}

}  // namespace pictova
