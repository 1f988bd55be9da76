#include "render/PageBuffer.h"

#include <sys/mman.h>

namespace pictova {

PageBuffer::~PageBuffer() {
  if (data_) munmap(data_, size_);
}

std::uint8_t* PageBuffer::reserve(std::size_t size) {
  if (size <= size_) return data_;
  void* pages =
      data_ ? mremap(data_, size_, size, MREMAP_MAYMOVE)
            : mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (pages == MAP_FAILED) return nullptr;
  data_ = static_cast<std::uint8_t*>(pages);
  size_ = size;
  return data_;
}

}  // namespace pictova
