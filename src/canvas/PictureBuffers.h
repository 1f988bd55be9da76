#pragma once

#include <QImage>
#include <QSize>
#include <atomic>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

namespace pictova {

// Pixel memory for the canvas's stack pictures, handed on from a picture
// that went to the next one rather than taken fresh: fresh pages are
// faulted in one by one as a picture is cleared, which on some machines
// costs several times the drawing (a gesture's first frame waits for its
// pictures). A buffer a picture leaves waits for the next while the idle
// ones hold at most keptBytes; the rest go back at once, and all of them
// once the pool and every picture from it are gone. Shared by the threads
// that draw the pictures.
class PictureBuffers : public std::enable_shared_from_this<PictureBuffers> {
 public:
  static constexpr std::size_t keptBytes = std::size_t(48) << 20;

  // A transparent image of `pixels` at `ratio` device pixels per point in
  // the premultiplied format pictures are drawn in; its memory returns
  // here once the last copy of the image goes.
  QImage transparentImage(QSize pixels, int ratio);
  // Has at least `count` idle buffers of `bytes` or more ready, as far as
  // keptBytes allows, their pages touched now: pictures drawn in a hurry
  // (at a press) then find memory that costs nothing more.
  void reserve(std::size_t bytes, int count);
  // The bytes of the buffers waiting for a picture, and how many pictures
  // found none that fit and took fresh memory; for tests.
  std::size_t idleBytes() const;
  int freshBuffers() const { return freshBuffers_; }

 private:
  struct Buffer {
    std::unique_ptr<uchar[]> bytes;
    std::size_t size = 0;
  };
  // Hands the buffer on to the next picture, or frees it.
  void giveBack(Buffer buffer);
  std::size_t idleBytesLocked() const;

  mutable std::mutex lock_;
  std::vector<Buffer> idle_;
  std::atomic<int> freshBuffers_ = 0;
};

}  // namespace pictova
