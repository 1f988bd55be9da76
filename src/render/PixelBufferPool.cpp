#include "render/PixelBufferPool.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <utility>

namespace pictova {

namespace {

// Far more than an export's buffers need at once, or the canvas's kept
// pictures and layer groups with an edit's drawing on a large screen (about
// 1.5 GB at 1,000 layers); beyond it bitmaps come from Cairo's own
// allocation, whose fresh pages cost an edit far more than its drawing. Only
// address space: pages are taken as used.
constexpr std::size_t arenaCapacity = std::size_t(4) << 30;

struct Pool {
  std::mutex lock;
  std::shared_ptr<PixelArena> arena;  // while a retention lives
  int retentions = 0;
};

// Never destroyed: bitmaps in caches that live to the end of the process
// hand their ranges back to it.
Pool& pool() {
  static auto* shared = new Pool;
  return *shared;
}

// A range of the retention's arena for `bytes`; null outside a retention or
// when none is left.
std::unique_ptr<PixelArena::Block> take(std::size_t bytes) {
  std::shared_ptr<PixelArena> arena;
  {
    Pool& p = pool();
    std::lock_guard guard(p.lock);
    arena = p.arena;
  }
  return arena ? arena->allocate(bytes) : nullptr;
}

const cairo_user_data_key_t blockKey{};

void freeBlock(void* block) { delete static_cast<PixelArena::Block*>(block); }

}  // namespace

cairo_surface_t* PixelBufferPool::createSurface(cairo_format_t format, int width, int height,
                                                Contents contents) {
  const int stride = cairo_format_stride_for_width(format, width);
  const std::size_t bytes =
      stride > 0 && height > 0 ? std::size_t(stride) * std::size_t(height) : 0;
  // Outside a retention the allocator's own reuse is cheaper than fresh
  // pages for every bitmap.
  std::unique_ptr<PixelArena::Block> block = bytes < smallestPooledBytes ? nullptr : take(bytes);
  if (!block) return cairo_image_surface_create(format, width, height);
  // Only fresh pages read as zero; a reused range holds an earlier bitmap.
  if (!block->fresh() && contents == Contents::cleared) std::memset(block->data(), 0, bytes);

  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(block->data(), format, width, height, stride);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_set_user_data(surface, &blockKey, block.get(), freeBlock) ==
          CAIRO_STATUS_SUCCESS) {
    block.release();  // the surface frees it when it is destroyed
    return surface;
  }
  cairo_surface_destroy(surface);
  return cairo_image_surface_create(format, width, height);
}

PixelBufferPool::Lease::Lease(std::size_t bytes) : block_(take(bytes)) {
  if (block_) {
    data_ = block_->data();
  } else {
    heap_.reset(new (std::nothrow) std::uint8_t[bytes]);
    data_ = heap_.get();
  }
}

PixelBufferPool::Lease::~Lease() = default;

PixelBufferPool::Retention::Retention() {
  Pool& p = pool();
  std::lock_guard guard(p.lock);
  if (p.retentions++ == 0) p.arena = PixelArena::create(arenaCapacity);
}

PixelBufferPool::Retention::~Retention() {
  std::shared_ptr<PixelArena> released;
  {
    Pool& p = pool();
    std::lock_guard guard(p.lock);
    if (--p.retentions == 0) released.swap(p.arena);
  }
  // Bitmaps still alive (kept in caches) keep their ranges, and the arena
  // with them; every other page goes back now.
  if (released) released->release();
}

void PixelBufferPool::returnIdlePages() {
  std::shared_ptr<PixelArena> released;
  {
    Pool& p = pool();
    std::lock_guard guard(p.lock);
    if (!p.arena) return;
    released = std::exchange(p.arena, PixelArena::create(arenaCapacity));
  }
  released->release();
}

bool PixelBufferPool::warmReserve() {
  // The first edit of a plate in a 1,000-layer icon took about 24 MB past
  // the rest; the cap keeps the pages held for it small beside a large
  // project's own.
  constexpr std::size_t reservedBitmaps = 4, largestReserve = std::size_t(32) << 20;
  constexpr std::size_t piece = std::size_t(2) << 20;  // a large page
  std::shared_ptr<PixelArena> arena;
  {
    Pool& p = pool();
    std::lock_guard guard(p.lock);
    arena = p.arena;
  }
  return arena &&
         arena->warmTop(std::min(reservedBitmaps * arena->largestBuffer(), largestReserve), piece);
}

std::size_t PixelBufferPool::idleBytes() {
  Pool& p = pool();
  std::lock_guard guard(p.lock);
  return p.arena ? p.arena->idleBytes() : 0;
}

}  // namespace pictova
