#include "render/PageBuffer.h"

#include <sys/mman.h>

namespace pictova {

namespace {

constexpr std::size_t hugePageBytes = std::size_t(2) << 20;

}  // namespace

PageBuffer::~PageBuffer() {
  if (data_) munmap(data_, size_);
}

std::uint8_t* PageBuffer::reserve(std::size_t size) {
  if (size <= size_) return data_;
  void* pages =
      data_ ? mremap(data_, size_, size, MREMAP_MAYMOVE)
            : mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) return nullptr;
  // Large buffers (an encoder's room for a big image's compressed bytes) in
  // 2 MB pages where the system allows it: one fault for each 512 pages.
  // Only advice: without it the pages are as before.
  if (size >= hugePageBytes) madvise(pages, size, MADV_HUGEPAGE);
  data_ = static_cast<std::uint8_t*>(pages);
  size_ = size;
  return data_;
}

}  // namespace pictova
