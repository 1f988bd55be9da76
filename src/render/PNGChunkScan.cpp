/*
 * Judges PNG data from its chunk headers alone, before a decoder sets aside memory for it. The
 * first function checks that the chunks end inside the data; the second, meant for data that
 * passed, compares the summed IDAT lengths with the size of the unpacked rows. Neither checks a
 * CRC.
 */
#include "render/PNGChunkScan.h"

#include <algorithm>
#include <array>

namespace pictova {

bool pngChunksLieWithin(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < pngSignature.size() ||
      !std::equal(pngSignature.begin(), pngSignature.end(), bytes.begin()))
    return false;
  std::size_t offset = pngSignature.size();
  // Length, type, data, CRC: each chunk takes 12 bytes besides its data.
  while (bytes.size() - offset >= 12) {
    const std::uint32_t length = pngUInt32(bytes.data() + offset);
    // The loop condition keeps the subtraction from wrapping below zero.
    if (length > largestPNGChunk || length > bytes.size() - offset - 12) return false;
    const bool end = std::equal(bytes.begin() + std::ptrdiff_t(offset) + 4,
                                bytes.begin() + std::ptrdiff_t(offset) + 8, "IEND");
    if (end) return true;
    offset += 12 + std::size_t(length);
  }
  return false;
}

bool pngImageDataCanFill(std::span<const std::uint8_t> bytes) {
  // Signature, the first chunk's length and type, then the 13 bytes of IHDR fields.
  constexpr std::size_t headerEnd = 8 + 8 + 13;
  if (bytes.size() < headerEnd || !std::equal(bytes.begin() + 12, bytes.begin() + 16, "IHDR"))
    return false;
  const std::uint64_t width = pngUInt32(bytes.data() + 16);
  const std::uint64_t height = pngUInt32(bytes.data() + 20);
  const std::uint64_t depth = bytes[24];
  std::uint64_t channels = 0;
  switch (bytes[25]) {
    case 0:
    case 3:
      channels = 1;
      break;
    case 2:
      channels = 3;
      break;
    case 4:
      channels = 2;
      break;
    case 6:
      channels = 4;
      break;
    default:
      return false;
  }
  // Each row: a filter byte and its pixels (interlacing only adds filter bytes).
  const std::uint64_t rowBytes = 1 + (width * channels * depth + 7) / 8;
  const std::uint64_t rawBytes = height * rowBytes;
  std::uint64_t imageData = 0;
  for (std::size_t offset = 8; bytes.size() - offset >= 12;) {
    const std::uint32_t length = pngUInt32(bytes.data() + offset);
    if (length > bytes.size() - offset - 12) break;
    if (std::equal(bytes.begin() + std::ptrdiff_t(offset) + 4,
                   bytes.begin() + std::ptrdiff_t(offset) + 8, "IDAT"))
      imageData += length;
    offset += 12 + std::size_t(length);
  }
  // For 100 x 50 RGBA pixels at depth 8, a row takes 401 bytes and the image 20,050: 20 bytes of
  // image data pass (20,640), 19 do not (19,608).
  return imageData * largestDeflateRatio >= rawBytes;
}

}  // namespace pictova
