#include "render/GraphicSourceCache.h"

#include <xxhash.h>

#include "render/SVGNormalizer.h"

namespace pictova {

namespace {

// The smallest margin added around artwork that overflows its viewBox.
constexpr double minimumPadFraction = 0.05;

}  // namespace

std::optional<Bytes> GraphicSourceCache::Storage::data(Key key) const {
  std::lock_guard guard(lock_);
  auto found = entries_.find(key);
  if (found == entries_.end()) return std::nullopt;
  return found->second;
}

void GraphicSourceCache::Storage::store(const Bytes& data, Key key) {
  std::lock_guard guard(lock_);
  if (!entries_.emplace(key, data).second) return;
  order_.push_back(key);
  while (order_.size() > limit) {
    entries_.erase(order_.front());
    order_.pop_front();
  }
}

GraphicSourceCache::Storage& GraphicSourceCache::shared() {
  // Never destroyed: the preview render thread may use it until the process ends.
  static auto* storage = new Storage;
  return *storage;
}

GraphicSourceCache::Key GraphicSourceCache::key(const Bytes& source) {
  return XXH3_64bits_withSeed(source.data(), source.size(), source.size());
}

Bytes normalizedVectorData(const Bytes& source) {
  auto& storage = GraphicSourceCache::shared();
  const auto key = GraphicSourceCache::key(source);
  if (auto cached = storage.data(key)) return *cached;
  // Normalised outside the lock: two threads may both do it, the first store wins.
  Bytes normalized = normalizeSVGViewBox(source, minimumPadFraction);
  storage.store(normalized, key);
  return normalized;
}

}  // namespace pictova
