#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace pictova {

class PageBuffer;

// Pixel memory for large bitmaps (canvases, effect buffers, placed images),
// shared by every thread. Left to the allocator, each thread keeps what its
// own drawings freed, where no other thread can use it: eight threads held
// about 70 MB that way after an export. While a Retention lives, a freed
// buffer waits for the next bitmap of about its size, on any thread; when
// the last Retention ends the waiting buffers go back to the system.
// Outside a Retention memory comes from the allocator as before: fresh pages
// for every bitmap cost far more than they save.
class PixelBufferPool {
 public:
  PixelBufferPool() = delete;

  // Bitmaps of fewer bytes come from Cairo's own allocation.
  static constexpr std::size_t smallestPooledBytes = 256 * 1024;

  // A cleared image surface, as cairo_image_surface_create makes it; its
  // pixels from the pool when it is large enough and memory can be mapped.
  static cairo_surface_t* createSurface(cairo_format_t format, int width, int height);

  // Working memory of at least `bytes` for the holder alone, from the pool
  // like a bitmap's (while a Retention lives), handed back when the lease ends. Its contents are
  // undefined; data() is null when no memory could be had.
  class Lease {
   public:
    explicit Lease(std::size_t bytes);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::uint8_t* data() const { return data_; }

   private:
    PageBuffer* buffer_ = nullptr;
    std::unique_ptr<std::uint8_t[]> heap_;  // outside a retention
    std::uint8_t* data_ = nullptr;
  };

  // Keeps freed buffers for reuse while it lives (an export, say).
  class Retention {
   public:
    Retention();
    ~Retention();
    Retention(const Retention&) = delete;
    Retention& operator=(const Retention&) = delete;
  };

  // The bytes of the buffers waiting for reuse.
  static std::size_t idleBytes();
};

}  // namespace pictova
