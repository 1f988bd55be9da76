#include "render/PixelBufferPool.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

#include "render/PageBuffer.h"

namespace pictova {

namespace {

struct Pool {
  std::mutex lock;
  std::vector<std::unique_ptr<PageBuffer>> idle;
  int retentions = 0;
};

// Never destroyed: bitmaps in caches that live to the end of the process
// hand their buffers back to it.
Pool& pool() {
  static auto* shared = new Pool;
  return *shared;
}

// An idle buffer for `bytes`: the smallest that holds them without more
// than four times the room, or else the largest smaller one, to be grown.
// Null when none suits.
std::unique_ptr<PageBuffer> takeIdle(std::size_t bytes) {
  Pool& p = pool();
  std::lock_guard guard(p.lock);
  auto& idle = p.idle;
  auto best = idle.end();
  for (auto it = idle.begin(); it != idle.end(); ++it) {
    const std::size_t size = (*it)->size();
    if (size >= bytes && size / 4 <= bytes && (best == idle.end() || size < (*best)->size()))
      best = it;
  }
  if (best == idle.end()) {
    for (auto it = idle.begin(); it != idle.end(); ++it) {
      const std::size_t size = (*it)->size();
      if (size < bytes && (best == idle.end() || size > (*best)->size())) best = it;
    }
  }
  if (best == idle.end()) return nullptr;
  std::unique_ptr<PageBuffer> taken = std::move(*best);
  *best = std::move(idle.back());
  idle.pop_back();
  return taken;
}

void giveBack(void* buffer) {
  std::unique_ptr<PageBuffer> returned(static_cast<PageBuffer*>(buffer));
  Pool& p = pool();
  std::lock_guard guard(p.lock);
  if (p.retentions > 0) p.idle.push_back(std::move(returned));
}

const cairo_user_data_key_t bufferKey{};

bool retaining() {
  Pool& p = pool();
  std::lock_guard guard(p.lock);
  return p.retentions > 0;
}

// An idle buffer of at least `bytes`, or a fresh one; null when the memory
// cannot be had. Sets `fresh` when its pages are all new (zero).
std::unique_ptr<PageBuffer> take(std::size_t bytes, bool& fresh) {
  std::unique_ptr<PageBuffer> buffer = takeIdle(bytes);
  if (!buffer) buffer = std::make_unique<PageBuffer>();
  fresh = buffer->size() == 0;
  if (!buffer->reserve(bytes)) {
    giveBack(buffer.release());
    return nullptr;
  }
  return buffer;
}

}  // namespace

cairo_surface_t* PixelBufferPool::createSurface(cairo_format_t format, int width, int height) {
  const int stride = cairo_format_stride_for_width(format, width);
  const std::size_t bytes =
      stride > 0 && height > 0 ? std::size_t(stride) * std::size_t(height) : 0;
  // Outside a retention the allocator's own reuse is cheaper than fresh
  // pages for every bitmap.
  if (bytes < smallestPooledBytes || !retaining())
    return cairo_image_surface_create(format, width, height);

  bool fresh = false;
  std::unique_ptr<PageBuffer> buffer = take(bytes, fresh);
  if (!buffer) return cairo_image_surface_create(format, width, height);
  std::uint8_t* pixels = buffer->data();
  // Only fresh pages read as zero; a reused buffer holds an earlier bitmap.
  if (!fresh) std::memset(pixels, 0, bytes);

  cairo_surface_t* surface =
      cairo_image_surface_create_for_data(pixels, format, width, height, stride);
  if (cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS &&
      cairo_surface_set_user_data(surface, &bufferKey, buffer.get(), giveBack) ==
          CAIRO_STATUS_SUCCESS) {
    buffer.release();  // the surface hands it back when it is destroyed
    return surface;
  }
  cairo_surface_destroy(surface);
  giveBack(buffer.release());
  return cairo_image_surface_create(format, width, height);
}

PixelBufferPool::Lease::Lease(std::size_t bytes) {
  bool fresh = false;
  if (!retaining()) {
    heap_.reset(new (std::nothrow) std::uint8_t[bytes]);
    data_ = heap_.get();
  } else if (auto buffer = take(bytes, fresh)) {
    buffer_ = buffer.release();
    data_ = buffer_->data();
  }
}

PixelBufferPool::Lease::~Lease() {
  if (buffer_) giveBack(buffer_);
}

PixelBufferPool::Retention::Retention() {
  Pool& p = pool();
  std::lock_guard guard(p.lock);
  ++p.retentions;
}

PixelBufferPool::Retention::~Retention() {
  std::vector<std::unique_ptr<PageBuffer>> released;
  Pool& p = pool();
  std::lock_guard guard(p.lock);
  if (--p.retentions == 0) released.swap(p.idle);
}

std::size_t PixelBufferPool::idleBytes() {
  Pool& p = pool();
  std::lock_guard guard(p.lock);
  std::size_t bytes = 0;
  for (const auto& buffer : p.idle) bytes += buffer->size();
  return bytes;
}

}  // namespace pictova
