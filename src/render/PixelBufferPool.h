#pragma once

#include <cairo.h>

#include <cstddef>
#include <cstdint>
#include <memory>

#include "render/PixelArena.h"

namespace pictova {

// Pixel memory for large bitmaps (canvases, effect buffers, placed images)
// and working planes, shared by every thread. While a Retention lives (an
// export, say) it comes from one PixelArena: a freed range serves the next
// buffer of any size that fits, so the pages held stay close to the most the
// buffers needed at once, and each is faulted in once rather than once per
// buffer. When the last Retention ends its pages go back to the system.
// Outside a Retention memory comes from the allocator as before: fresh pages
// for every bitmap cost far more than they save.
class PixelBufferPool {
 public:
  PixelBufferPool() = delete;

  // Bitmaps of fewer bytes come from Cairo's own allocation.
  static constexpr std::size_t smallestPooledBytes = 256 * 1024;

  // What a new surface's pixels hold.
  enum class Contents {
    cleared,    // transparent, as cairo_image_surface_create makes them
    undefined,  // for a caller that clears or covers every pixel itself
  };

  // An image surface as cairo_image_surface_create makes it; its pixels
  // from the pool when it is large enough and a range is left.
  static cairo_surface_t* createSurface(cairo_format_t format, int width, int height,
                                        Contents contents = Contents::cleared);

  // Working memory of at least `bytes` for the holder alone, from the pool
  // like a bitmap's (while a Retention lives), handed back when the lease
  // ends. Its contents are undefined; data() is null when no memory could be
  // had.
  class Lease {
   public:
    explicit Lease(std::size_t bytes);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::uint8_t* data() const { return data_; }

   private:
    std::unique_ptr<PixelArena::Block> block_;
    std::unique_ptr<std::uint8_t[]> heap_;  // outside a retention
    std::uint8_t* data_ = nullptr;
  };

  // Keeps freed ranges for reuse while it lives (an export, say).
  class Retention {
   public:
    Retention();
    ~Retention();
    Retention(const Retention&) = delete;
    Retention& operator=(const Retention&) = delete;
  };

  // The bytes of the freed ranges waiting for reuse.
  static std::size_t idleBytes();
  // Puts in place one more piece of a reserve of pages, while a retention
  // lives, for bitmaps past the most that were needed at once so far: the
  // first edit of a layer draws more at once than the drawings before it,
  // and every 2 MB of new pages kept it waiting a millisecond or more while
  // the system cleared them. The reserve is four of the largest bitmap the
  // retention's memory held, 32 MB at most. False once it is whole, or
  // outside a retention. Each piece takes about as long as the system takes
  // to clear it: callers make the reserve a piece at a time while nothing
  // else waits.
  static bool warmReserve();
  // Gives back the pages of the freed ranges now, while a retention lives:
  // buffers taken from now on start on fresh pages, and those alive keep
  // theirs until they are freed.
  static void returnIdlePages();
};

}  // namespace pictova
