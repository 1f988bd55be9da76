/*
 * A single atomic flag turns caching on or off for the process, and clear empties the caches one
 * after another; flipping the flag alone drops nothing already kept.
 */
#include "render/RenderCaches.h"

#include <atomic>

#include "render/BackgroundCache.h"
#include "render/DecodedArtworkCache.h"
#include "render/EffectImageCaches.h"

namespace pictova::RenderCaches {

namespace {

std::atomic<bool> on{true};

}  // namespace

bool enabled() { return on.load(std::memory_order_relaxed); }

void setEnabled(bool enabled) { on.store(enabled, std::memory_order_relaxed); }

void clear() {
  BackgroundCache::clear();
  DecodedArtworkCache::shared().clear();
  EffectImageCaches::clear();
}

}  // namespace pictova::RenderCaches
