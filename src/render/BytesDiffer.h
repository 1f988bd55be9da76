#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pictova {

// Bitmaps are compared in parts at once (LayerGroupThreads::shareRange):
// fewer bytes than this to a part cost more to hand over than to compare.
constexpr std::int64_t smallestComparedPart = 256 * 1024;

// Whether `count` bytes at a and b differ. Comparing two bitmaps tile by
// tile compares a few dozen bytes of each row at a time, many thousands of
// times: words compared inline cost far less than a call per row.
inline bool bytesDiffer(const std::uint8_t* a, const std::uint8_t* b, std::size_t count) {
  std::uint64_t differences = 0;
  std::size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    std::uint64_t x = 0, y = 0;
    std::memcpy(&x, a + i, 8);
    std::memcpy(&y, b + i, 8);
    differences |= x ^ y;
  }
  for (; i < count; ++i) differences |= std::uint64_t(a[i] ^ b[i]);
  return differences != 0;
}

}  // namespace pictova
