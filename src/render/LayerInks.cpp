#include "render/LayerInks.h"

namespace pictova {

namespace {

// Drawings an ink stays unused before it is forgotten: the canvas's redraws
// alternate between a few placements (the margins, the artboard).
constexpr std::uint64_t keptDrawings = 4;

bool samePlace(const LayerInks::Key& a, const LayerInks::Key& b) {
  return a.includeEffects == b.includeEffects && a.transform == b.transform && a.clip == b.clip;
}

}  // namespace

void LayerInks::beginDrawing() {
  ++drawings_;
  std::erase_if(kept_,
                [&](const auto& entry) { return entry.second.lastUse + keptDrawings < drawings_; });
}

const DrawingContext::GroupInk* LayerInks::find(const Key& key) {
  auto [begin, end] = kept_.equal_range(key.layer.id);
  for (auto it = begin; it != end; ++it) {
    if (!(it->second.key == key)) continue;
    it->second.lastUse = drawings_;
    return &it->second.ink;
  }
  return nullptr;
}

void LayerInks::keep(const Key& key, DrawingContext::GroupInk ink) {
  auto [begin, end] = kept_.equal_range(key.layer.id);
  for (auto it = begin; it != end; ++it) {
    if (!samePlace(it->second.key, key)) continue;
    it->second = {key, std::move(ink), drawings_};
    return;
  }
  kept_.emplace(key.layer.id, Kept{key, std::move(ink), drawings_});
}

}  // namespace pictova
