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

std::size_t LayerInks::bytesOf(const Kept& kept) {
  return bytesOf(kept.parts) + (kept.group ? kept.group->group.byteCount() : 0);
}

void LayerInks::replacePixels(Entry& found, std::size_t bytes, Budget& budget) {
  budgetOf(found.kept).used -= bytesOf(found.kept);
  budget.used += bytes;
  found.kept.parts.clear();
  found.kept.partsArea = {};
  found.kept.group.reset();
}

bool LayerInks::fits(const Entry& found, std::size_t bytes, const Budget& budget) const {
  const std::size_t leaving = &budgetOf(found.kept) == &budget ? bytesOf(found.kept) : 0;
  return budget.used - leaving + bytes <= budget.limit;
}

void LayerInks::beginDrawing(std::size_t partBytes) {
  ++drawings_;
  parts_.limit = partBytes;
  groups_.limit = partBytes / 2;
  std::erase_if(entries_, [&](auto& entry) {
    if (entry.second.lastUse + keptDrawings >= drawings_) return false;
    budgetOf(entry.second.kept).used -= bytesOf(entry.second.kept);
    return true;
  });
  for (Budget* budget : {&parts_, &groups_}) {
    while (budget->used > budget->limit) {
      Entry* oldest = nullptr;
      for (auto& [id, entry] : entries_)
        if (bytesOf(entry.kept) > 0 && &budgetOf(entry.kept) == budget &&
            (!oldest || entry.lastUse < oldest->lastUse))
          oldest = &entry;
      if (!oldest) break;
      replacePixels(*oldest, 0, *budget);
    }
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
    budgetOf(it->second.kept).used -= bytesOf(it->second.kept);
    it->second = {key, {std::move(ink), {}, {}, {}}, drawings_};
    return &it->second.kept;
  }
  return &entries_.emplace(key.layer->id, Entry{key, {std::move(ink), {}, {}, {}}, drawings_})
              ->second.kept;
}

bool LayerInks::roomFor(const Key& key, std::size_t bytes) {
  const Entry* found = entry(key);
  return found && fits(*found, bytes, parts_);
}

void LayerInks::keepParts(const Key& key, std::vector<DrawingContext::GroupPart> parts) {
  Entry* found = entry(key);
  if (!found || !roomFor(key, bytesOf(parts))) return;
  std::vector<PixelRegion::Box> boxes;
  for (const auto& part : parts) boxes.push_back(part.box);
  replacePixels(*found, bytesOf(parts), parts_);
  found->kept.parts = std::move(parts);
  found->kept.partsArea = PixelRegion(boxes);
}

void LayerInks::keepGroup(const Key& key, IconRenderer::StepGroup group) {
  Entry* found = entry(key);
  const std::size_t bytes = group.group.byteCount();
  if (!found || !fits(*found, bytes, groups_)) return;
  replacePixels(*found, bytes, groups_);
  found->kept.group = std::move(group);
}

}  // namespace pictova
