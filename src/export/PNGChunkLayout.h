#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pictova {

// The fields of a PNG header that say how much image data there is.
struct PNGHeader {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  int bitDepth = 0;
  int colorType = 0;
  bool interlaced = false;
};

// A PNG file's chunks, read the way a strict decoder reads them before
// inflating anything: the signature, a valid header first (within the
// decoder's dimension limits), every chunk's checksum, a palette where the
// colour type needs or allows one, one run of image data chunks, no unknown
// critical chunk, and IEND last with nothing after it.
struct PNGChunkLayout {
  PNGHeader header;
  std::vector<std::span<const std::uint8_t>> imageData;  // the IDAT chunks' data, in order
  std::size_t imageDataSize = 0;

  // Nothing when the chunks break any of the rules above.
  static std::optional<PNGChunkLayout> read(std::span<const std::uint8_t> bytes);
};

}  // namespace pictova
