#include "render/LayerInks.h"

#include <algorithm>

namespace pictova {

namespace {

// Drawings an ink stays unused before it is forgotten: the canvas's redraws
// alternate between a few placements (the margins, the artboard).
constexpr std::uint64_t keptDrawings = 4;

bool samePlace(const LayerInks::Key& a, const LayerInks::Key& b) {
  return a.includeEffects == b.includeEffects && a.transform == b.transform && a.clip == b.clip;
}

}  // namespace

std::size_t LayerInks::bytesOf(const std::vector<DrawingContext::GroupPart>& parts) {
  std::size_t bytes = 0;
  for (const auto& part : parts) bytes += std::size_t(part.pixels.stride()) * part.box.height;
  return bytes;
}

void LayerInks::beginDrawing(std::size_t partBytes) {
  ++drawings_;
  partBudget_ = partBytes;
  std::erase_if(entries_, [&](const auto& entry) {
    if (entry.second.lastUse + keptDrawings >= drawings_) return false;
    partBytes_ -= bytesOf(entry.second.kept.parts);
    return true;
  });
  while (partBytes_ > partBytes) {
    Entry* oldest = nullptr;
    for (auto& [id, entry] : entries_)
      if (!entry.kept.parts.empty() && (!oldest || entry.lastUse < oldest->lastUse))
        oldest = &entry;
    if (!oldest) break;
    partBytes_ -= bytesOf(oldest->kept.parts);
    oldest->kept.parts.clear();
    oldest->kept.partsArea = {};
  }
}

LayerInks::Entry* LayerInks::entry(const Key& key) {
  auto [begin, end] = entries_.equal_range(key.layer->id);
  for (auto it = begin; it != end; ++it)
    if (it->second.key == key) return &it->second;
  return nullptr;
}

const LayerInks::Kept* LayerInks::find(const Key& key) {
  Entry* found = entry(key);
  if (!found) return nullptr;
  found->lastUse = drawings_;
  return &found->kept;
}

const LayerInks::Kept* LayerInks::keep(const Key& key, DrawingContext::GroupInk ink) {
  auto [begin, end] = entries_.equal_range(key.layer->id);
  for (auto it = begin; it != end; ++it) {
    if (!samePlace(it->second.key, key)) continue;
    partBytes_ -= bytesOf(it->second.kept.parts);
    it->second = {key, {std::move(ink), {}, {}}, drawings_};
    return &it->second.kept;
  }
  return &entries_.emplace(key.layer->id, Entry{key, {std::move(ink), {}, {}}, drawings_})
              ->second.kept;
}

bool LayerInks::roomFor(const Key& key, std::size_t bytes) {
  const Entry* found = entry(key);
  return found && partBytes_ - bytesOf(found->kept.parts) + bytes <= partBudget_;
}

void LayerInks::keepParts(const Key& key, std::vector<DrawingContext::GroupPart> parts) {
  Entry* found = entry(key);
  if (!found || !roomFor(key, bytesOf(parts))) return;
  std::vector<PixelRegion::Box> boxes;
  for (const auto& part : parts) boxes.push_back(part.box);
  partBytes_ += bytesOf(parts);
  partBytes_ -= bytesOf(found->kept.parts);
  found->kept.parts = std::move(parts);
  found->kept.partsArea = PixelRegion(boxes);
}

}  // namespace pictova
