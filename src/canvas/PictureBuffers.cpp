#include "canvas/PictureBuffers.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <new>

namespace pictova {

namespace {

// What a picture's image holds of its buffer until the image goes.
struct Lent {
  std::shared_ptr<PictureBuffers> pool;
  std::unique_ptr<uchar[]> bytes;
  std::size_t size;
};

}  // namespace

QImage PictureBuffers::transparentImage(QSize pixels, int ratio) {
  if (pixels.isEmpty()) return {};
  const int bytesPerLine = pixels.width() * 4;
  const std::size_t needed = std::size_t(bytesPerLine) * std::size_t(pixels.height());
  Buffer buffer;
  {
    const std::lock_guard hold(lock_);
    // The smallest idle buffer that holds it.
    auto fits = idle_.end();
    for (auto candidate = idle_.begin(); candidate != idle_.end(); ++candidate)
      if (candidate->size >= needed && (fits == idle_.end() || candidate->size < fits->size))
        fits = candidate;
    if (fits != idle_.end()) {
      buffer = std::move(*fits);
      idle_.erase(fits);
    }
  }
  if (!buffer.bytes) {
    buffer.bytes.reset(new (std::nothrow) uchar[needed]);
    if (!buffer.bytes) return {};
    buffer.size = needed;
    ++freshBuffers_;
  }
  // Cleared without Qt's fill, which hands a tall image to its thread pool.
  std::memset(buffer.bytes.get(), 0, needed);
  auto* lent = new Lent{shared_from_this(), std::move(buffer.bytes), buffer.size};
  QImage image(
      lent->bytes.get(), pixels.width(), pixels.height(), bytesPerLine,
      QImage::Format_ARGB32_Premultiplied,
      [](void* info) {
        std::unique_ptr<Lent> back(static_cast<Lent*>(info));
        back->pool->giveBack({std::move(back->bytes), back->size});
      },
      lent);
  image.setDevicePixelRatio(ratio);
  return image;
}

void PictureBuffers::giveBack(Buffer buffer) {
  const std::lock_guard hold(lock_);
  idle_.push_back(std::move(buffer));
  // The largest stay, within the bound: the next pictures are as large.
  std::sort(idle_.begin(), idle_.end(),
            [](const Buffer& a, const Buffer& b) { return a.size > b.size; });
  std::size_t kept = 0;
  std::erase_if(idle_, [&](const Buffer& idle) { return (kept += idle.size) > keptBytes; });
}

void PictureBuffers::reserve(std::size_t bytes, int count) {
  if (bytes == 0) return;
  int missing = count;
  {
    const std::lock_guard hold(lock_);
    // Smaller idle buffers make way for these (giveBack keeps the largest):
    // only the ones that fit count against the bound.
    std::size_t fitting = 0;
    for (const Buffer& idle : idle_) {
      if (idle.size < bytes) continue;
      --missing;
      fitting += idle.size;
    }
    missing = std::min<std::int64_t>(
        missing, std::int64_t((keptBytes - std::min(keptBytes, fitting)) / bytes));
  }
  for (int made = 0; made < missing; ++made) {
    Buffer buffer{std::unique_ptr<uchar[]>(new (std::nothrow) uchar[bytes]), bytes};
    if (!buffer.bytes) return;
    std::memset(buffer.bytes.get(), 0, bytes);  // faulted in now
    giveBack(std::move(buffer));
  }
}

std::size_t PictureBuffers::idleBytes() const {
  const std::lock_guard hold(lock_);
  return idleBytesLocked();
}

std::size_t PictureBuffers::idleBytesLocked() const {
  std::size_t bytes = 0;
  for (const Buffer& idle : idle_) bytes += idle.size;
  return bytes;
}

}  // namespace pictova
