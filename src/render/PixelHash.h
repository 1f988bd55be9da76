#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace pictova {

class RenderedImage;

// A 128-bit hash of pixels: the key of a result that depends on nothing but
// those pixels and a few numbers, far cheaper to keep and compare than the
// pixels themselves, and for that reason wide enough that two different
// inputs do not meet in practice.
struct PixelHash {
  std::uint64_t low = 0;
  std::uint64_t high = 0;

  // The bytes as they are.
  static PixelHash of(std::span<const std::uint8_t> bytes);
  // The image's size, format and rows, without the padding past each row.
  static PixelHash of(const RenderedImage& image);

  bool operator==(const PixelHash&) const = default;

  // Bytes handed over piece by piece: hashed as of() hashes them all
  // joined, without joining them first.
  class Stream {
   public:
    Stream();
    ~Stream();
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    void add(std::span<const std::uint8_t> bytes);
    PixelHash digest() const;

   private:
    struct State;
    std::unique_ptr<State> state_;
  };
};

}  // namespace pictova
