#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace pictova {

// One stretch of address space for the pixel buffers of an export, in 2 MB
// pages where the system allows it. A freed range keeps its pages for the
// next buffer of any size that fits, and buffers are placed as low as they
// fit, so the pages touched stay close to the most the buffers needed at
// once, and a page is faulted in once per export rather than once per
// buffer. When the export ends, release() gives back the pages of every free
// range; the stretch itself goes when its last buffer does.
class PixelArena : public std::enable_shared_from_this<PixelArena> {
 public:
  // Null when the address space cannot be had.
  static std::shared_ptr<PixelArena> create(std::size_t capacity);
  ~PixelArena();
  PixelArena(const PixelArena&) = delete;
  PixelArena& operator=(const PixelArena&) = delete;

  // A buffer of `bytes`, freed when the last reference to it goes; holds
  // the arena meanwhile.
  class Block {
   public:
    ~Block();
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    std::uint8_t* data() const { return data_; }
    // Whether its pages were never touched (they read as zero).
    bool fresh() const { return fresh_; }

   private:
    friend class PixelArena;
    Block(std::shared_ptr<PixelArena> arena, std::size_t offset, std::size_t size, bool fresh);
    std::shared_ptr<PixelArena> arena_;
    std::size_t offset_, size_;
    std::uint8_t* data_;
    bool fresh_;
  };

  // Null when no range of `bytes` is left.
  std::unique_ptr<Block> allocate(std::size_t bytes);
  // Gives back the pages of every free range, and of every range freed from
  // now on.
  void release();
  // The bytes of the free ranges whose pages are kept.
  std::size_t idleBytes() const;
  // Puts in place the pages of at most `piece` bytes past those handed out
  // so far, joined to the free range at the top, unless that range holds
  // `reserve` bytes already: the next buffers that need more than any
  // before them then find their pages ready, rather than waiting for the
  // system to clear them. False when the range holds that much (or the
  // arena was released or is full).
  bool warmTop(std::size_t reserve, std::size_t piece);
  // The largest buffer handed out, in bytes.
  std::size_t largestBuffer() const;

 private:
  PixelArena(std::uint8_t* base, std::size_t capacity);
  void free(std::size_t offset, std::size_t size);

  std::uint8_t* const base_;
  const std::size_t capacity_;
  mutable std::mutex lock_;
  std::size_t touched_ = 0;                  // every page below has been handed out
  std::map<std::size_t, std::size_t> free_;  // free ranges below touched_, by offset
  std::size_t largest_ = 0;
  bool released_ = false;
};

}  // namespace pictova
