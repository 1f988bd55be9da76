#pragma once

#include <cstdint>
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
};

}  // namespace pictova
