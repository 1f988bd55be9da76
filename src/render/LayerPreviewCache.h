#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "model/IconLayer.h"
#include "model/Uuid.h"
#include "render/LayerPreviewBitmap.h"

namespace pictova {

// Layer previews by layer and pixel size, within a memory budget: at most
// 128 MiB of pixels in all, never one entry above 32 MiB, least recently
// used evicted first. A preview is reused only for an identical layer.
// Not thread-safe: the preview render queue's worker is its only user.
class LayerPreviewCache {
 public:
  static constexpr std::int64_t maximumLayerCacheCost = 134'217'728;
  static constexpr std::int64_t maximumSingleEntryCost = 33'554'432;

  struct Key {
    Uuid id;
    std::int64_t pixelSize = 0;

    bool operator==(const Key&) const = default;
  };

  struct Entry {
    IconLayer layer;
    LayerPreviewBitmap preview;
    // Bytes per row x height of the preview's image.
    std::int64_t cost = 0;
  };

  static std::int64_t costOf(const LayerPreviewBitmap& preview);

  // The cached preview of exactly this layer, marked most recently used.
  std::optional<LayerPreviewBitmap> lookup(const Key& key, const IconLayer& layer);
  // Keeps the entry unless it is above the single-entry limit (then an older
  // entry under the key stays); evicts the least recently used over budget.
  // Whether it was kept.
  bool storeCachedPreview(Entry entry, const Key& key);
  // Moves key to the most recently used end.
  void touchCachedPreview(const Key& key);

  std::int64_t layerCacheCost() const { return layerCacheCost_; }
  // Keys, least recently used first.
  const std::vector<Key>& layerCacheOrder() const { return layerCacheOrder_; }
  bool contains(const Key& key) const { return layerCache_.contains(key); }

 private:
  struct KeyHash {
    std::size_t operator()(const Key& key) const noexcept;
  };

  std::unordered_map<Key, Entry, KeyHash> layerCache_;
  std::vector<Key> layerCacheOrder_;
  std::int64_t layerCacheCost_ = 0;
};

}  // namespace pictova
