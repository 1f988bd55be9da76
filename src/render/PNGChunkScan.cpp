#include "render/PNGChunkScan.h"

#include <algorithm>
#include <array>

namespace pictova {

namespace {

constexpr std::array<std::uint8_t, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint32_t largestChunk = 0x7FFFFFFF;

std::uint32_t bigEndian(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

}  // namespace

bool pngChunksLieWithin(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < signature.size() ||
      !std::equal(signature.begin(), signature.end(), bytes.begin()))
    return false;
  std::size_t offset = signature.size();
  // Length, type, data, CRC: each chunk takes 12 bytes besides its data.
  while (bytes.size() - offset >= 12) {
    const std::uint32_t length = bigEndian(bytes.data() + offset);
    if (length > largestChunk || length > bytes.size() - offset - 12) return false;
    const bool end = std::equal(bytes.begin() + std::ptrdiff_t(offset) + 4,
                                bytes.begin() + std::ptrdiff_t(offset) + 8, "IEND");
    if (end) return true;
    offset += 12 + std::size_t(length);
  }
  return false;
}

}  // namespace pictova
