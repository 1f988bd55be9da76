#pragma once

#include <cstddef>
#include <cstdint>

namespace pictova {

// Memory mapped straight from the system: freeing it hands it back at once
// and leaves the allocator's own thresholds alone, and only the pages
// written are ever touched. Growing keeps the pages already touched, so a
// buffer reused for work of any size faults each page in once. Fresh pages
// read as zero.
class PageBuffer {
 public:
  PageBuffer() = default;
  ~PageBuffer();
  PageBuffer(const PageBuffer&) = delete;
  PageBuffer& operator=(const PageBuffer&) = delete;

  // At least `size` bytes; null when they cannot be had (the buffer is then
  // as it was).
  std::uint8_t* reserve(std::size_t size);
  std::uint8_t* data() const { return data_; }
  std::size_t size() const { return size_; }

 private:
  std::uint8_t* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace pictova
