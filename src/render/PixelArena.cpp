/*
 * Hands out ranges of one large mapping and takes them back, so that pages once faulted in serve
 * later buffers. Below touched_ a range is either in use or in free_, where neighbours are always
 * joined. allocate looks in free_ first and raises touched_ only when nothing there fits; a Block
 * returns its range through free. lock_ guards this state, and each Block holds the arena, so the
 * mapping outlives its buffers.
 */
#include "render/PixelArena.h"

#include <sys/mman.h>

#include <algorithm>

namespace pictova {

namespace {

constexpr std::size_t granule = 64 * 1024;

// 100,000 bytes become 131,072, and 0 stays 0. Whole granules keep offsets page-aligned, as
// madvise requires.
std::size_t rounded(std::size_t bytes) { return (bytes + granule - 1) / granule * granule; }

}  // namespace

std::shared_ptr<PixelArena> PixelArena::create(std::size_t capacity) {
  capacity = rounded(capacity);
  void* base = mmap(nullptr, capacity, PROT_READ | PROT_WRITE,
                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (base == MAP_FAILED) return nullptr;
  madvise(base, capacity, MADV_HUGEPAGE);
  return std::shared_ptr<PixelArena>(new PixelArena(static_cast<std::uint8_t*>(base), capacity));
}

PixelArena::PixelArena(std::uint8_t* base, std::size_t capacity)
    : base_(base), capacity_(capacity) {}

PixelArena::~PixelArena() { munmap(base_, capacity_); }

PixelArena::Block::Block(std::shared_ptr<PixelArena> arena, std::size_t offset, std::size_t size,
                         bool fresh)
    : arena_(std::move(arena)),
      offset_(offset),
      size_(size),
      data_(arena_->base_ + offset),
      fresh_(fresh) {}

// Runs before arena_ is dropped, so the mapping still exists here even when this is its last
// holder.
PixelArena::Block::~Block() { arena_->free(offset_, size_); }

std::unique_ptr<PixelArena::Block> PixelArena::allocate(std::size_t bytes) {
  const std::size_t size = rounded(bytes);
  if (size == 0) return nullptr;
  std::lock_guard guard(lock_);
  largest_ = std::max(largest_, size);
  // The smallest free range that holds it, the lowest of equals.
  auto best = free_.end();
  for (auto it = free_.begin(); it != free_.end(); ++it)
    if (it->second >= size && (best == free_.end() || it->second < best->second)) best = it;
  std::size_t offset = 0;
  bool fresh = false;
  if (best != free_.end()) {
    offset = best->first;
    const std::size_t left = best->second - size;
    free_.erase(best);
    if (left > 0) free_.emplace(offset + size, left);
  } else {
    // Past the pages handed out so far, starting in the free range that
    // reaches them, if any.
    offset = touched_;
    // With touched_ at 1024 KB and 768 KB to 1024 KB free, a 512 KB buffer starts at 768 KB and
    // raises touched_ to 1280 KB. It is not fresh, as its lower half was used before.
    if (!free_.empty()) {
      const auto top = std::prev(free_.end());
      if (top->first + top->second == touched_) {
        offset = top->first;
        free_.erase(top);
      }
    }
    if (offset + size > capacity_) {
      // Puts back the top range erased above, or it would be lost to later buffers.
      if (offset < touched_) free_.emplace(offset, touched_ - offset);
      return nullptr;
    }
    fresh = offset == touched_;
    touched_ = offset + size;
  }
  return std::unique_ptr<Block>(new Block(shared_from_this(), offset, size, fresh));
}

void PixelArena::free(std::size_t offset, std::size_t size) {
  std::lock_guard guard(lock_);
  // Done before joining: the neighbours' pages went back already, at release() or when they were
  // freed.
  if (released_) madvise(base_ + offset, size, MADV_DONTNEED);
  // Joined with the free ranges it touches.
  auto next = free_.lower_bound(offset);
  if (next != free_.end() && next->first == offset + size) {
    size += next->second;
    next = free_.erase(next);
  }
  if (next != free_.begin()) {
    const auto previous = std::prev(next);
    if (previous->first + previous->second == offset) {
      offset = previous->first;
      size += previous->second;
      free_.erase(previous);
    }
  }
  free_.emplace(offset, size);
}

void PixelArena::release() {
  std::lock_guard guard(lock_);
  // Set under the same lock as the sweep, so a range freed by another thread is either swept here
  // or given back by free.
  released_ = true;
  for (const auto& [offset, size] : free_) madvise(base_ + offset, size, MADV_DONTNEED);
}

bool PixelArena::warmTop(std::size_t reserve, std::size_t piece) {
  std::size_t offset = 0, size = 0;
  {
    std::lock_guard guard(lock_);
    if (released_) return false;
    std::size_t topFree = 0;
    if (!free_.empty()) {
      const auto top = std::prev(free_.end());
      if (top->first + top->second == touched_) topFree = top->second;
    }
    if (topFree >= reserve) return false;
    // With 9 MB free at the top, a reserve of 10 MB and a piece of 2 MB, only 1 MB is added.
    size = std::min(rounded(std::min(piece, reserve - topFree)), capacity_ - touched_);
    if (size == 0) return false;
    // Handed out meanwhile, so that no buffer is placed there before its
    // pages are in.
    offset = touched_;
    touched_ += size;
  }
  std::uint8_t* const pages = base_ + offset;
  if (madvise(pages, size, MADV_POPULATE_WRITE) != 0)
    // Kernels before 5.14: a write to each page puts it in, as a zero.
    for (std::size_t at = 0; at < size; at += 4096)
      static_cast<volatile std::uint8_t*>(pages)[at] = 0;
  // Joins the range to the top one; if release() ran while the pages were put in unlocked, this
  // gives them back.
  free(offset, size);
  return true;
}

std::size_t PixelArena::largestBuffer() const {
  std::lock_guard guard(lock_);
  return largest_;
}

std::size_t PixelArena::idleBytes() const {
  std::lock_guard guard(lock_);
  // Released ranges stay in free_ for reuse but hold no pages.
  if (released_) return 0;
  std::size_t bytes = 0;
  for (const auto& range : free_) bytes += range.second;
  return bytes;
}

}  // namespace pictova
