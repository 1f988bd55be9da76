/*
 * Keeps previews in a hash map, beside a vector of keys in order of use and a running total of
 * bytes. Storing an entry updates all three together, and a hit moves its key to the back of the
 * vector, so eviction can take keys from the front.
 */
#include "render/LayerPreviewCache.h"

#include <algorithm>

namespace pictova {

std::size_t LayerPreviewCache::KeyHash::operator()(const Key& key) const noexcept {
  return std::hash<Uuid>{}(key.id) * 31 + std::hash<std::int64_t>{}(key.pixelSize);
}

std::int64_t LayerPreviewCache::costOf(const LayerPreviewBitmap& preview) {
  // Widened to 64 bits before the multiplication.
  return std::int64_t(preview.image.stride()) * preview.image.height();
}

std::optional<LayerPreviewBitmap> LayerPreviewCache::lookup(const Key& key,
                                                            const IconLayer& layer) {
  auto found = layerCache_.find(key);
  // An entry of a changed layer stays until it is replaced or evicted.
  if (found == layerCache_.end() || !(found->second.layer == layer)) return std::nullopt;
  touchCachedPreview(key);
  return found->second.preview;
}

bool LayerPreviewCache::storeCachedPreview(Entry entry, const Key& key) {
  if (entry.cost > maximumSingleEntryCost) return false;
  auto found = layerCache_.find(key);
  if (found != layerCache_.end()) {
    // The replacement may differ in cost, so the old amount is taken off before the entry is
    // overwritten.
    layerCacheCost_ -= found->second.cost;
    found->second = std::move(entry);
  } else {
    found = layerCache_.emplace(key, std::move(entry)).first;
  }
  layerCacheCost_ += found->second.cost;
  touchCachedPreview(key);
  // The entry just stored is last in the order, so it goes only after every older one.
  while (layerCacheCost_ > maximumLayerCacheCost && !layerCacheOrder_.empty()) {
    // A copy: a reference would name the next key after the erase.
    const Key oldest = layerCacheOrder_.front();
    layerCacheOrder_.erase(layerCacheOrder_.begin());
    if (auto evicted = layerCache_.find(oldest); evicted != layerCache_.end()) {
      layerCacheCost_ -= evicted->second.cost;
      layerCache_.erase(evicted);
    }
  }
  return true;
}

void LayerPreviewCache::touchCachedPreview(const Key& key) {
  // Removing the key first keeps it in the order once.
  std::erase(layerCacheOrder_, key);
  layerCacheOrder_.push_back(key);
}

}  // namespace pictova
