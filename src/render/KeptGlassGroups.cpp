/*
 * Finds a glass layer's group by its place, then compares the whole key; a mismatch drops the
 * entry and draws anew. The list holds entries by recent use and the map points into it, so both
 * must change together with the byte count.
 */
#include "render/KeptGlassGroups.h"

#include "render/RenderCaches.h"

namespace pictova {

IconRenderer::StepGroup KeptGlassGroups::group(
    const Key& key, const std::function<IconRenderer::StepGroup()>& draw) {
  if (!RenderCaches::enabled()) return draw();
  const Place place{key.layer.id, key.transform, key.clip};
  if (const auto found = places_.find(place); found != places_.end()) {
    if (found->second->key == key) {
      recent_.splice(recent_.begin(), recent_, found->second);
      return found->second->group;
    }
    forget(found->second);  // what it was drawn over has changed
  }
  IconRenderer::StepGroup drawn = draw();
  ++groupsDrawn_;
  const std::size_t bytes = drawn.group.byteCount();
  // A group without a pattern or above the whole budget is returned unkept, so the eviction below
  // stops before reaching the new entry.
  if (!drawn.group.pattern() || bytes > byteBudget_) return drawn;
  recent_.push_front({place, key, drawn, bytes});
  places_[place] = recent_.begin();
  bytes_ += bytes;
  while (bytes_ > byteBudget_) forget(std::prev(recent_.end()));
  return drawn;
}

std::optional<IconRenderer::StepGroup> KeptGlassGroups::drawnLast(const Key& key) {
  if (!RenderCaches::enabled()) return std::nullopt;
  const auto found = places_.find(Place{key.layer.id, key.transform, key.clip});
  if (found == places_.end()) return std::nullopt;
  Key kept = found->second->key;
  // With the backdrops made equal, the comparison rests on the other fields.
  kept.backdrop = key.backdrop;
  if (!(kept == key)) return std::nullopt;
  recent_.splice(recent_.begin(), recent_, found->second);
  return found->second->group;
}

void KeptGlassGroups::forget(std::list<Kept>::iterator kept) {
  bytes_ -= kept->bytes;
  // Before the list erase, which destroys the place read here.
  places_.erase(kept->place);
  recent_.erase(kept);
}

}  // namespace pictova
