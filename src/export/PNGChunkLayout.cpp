/*
 * Walks a PNG's chunks from the signature to IEND and collects views of the image data without
 * copying or inflating it. Each chunk passes its bounds, type and checksum tests before it is
 * judged against what came earlier: header read, palette seen, image data not begun, running or
 * over. The views point into the caller's bytes, which must outlive the layout.
 */
#include "export/PNGChunkLayout.h"

#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <string_view>

#include "render/PNGChunkScan.h"
#include "render/RasterImageDecoder.h"

namespace pictova {

namespace {

bool isLetter(std::uint8_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool depthSuitsColorType(int depth, int colorType) {
  switch (colorType) {
    case 0:  // grey
      return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    case 3:  // palette
      return depth == 1 || depth == 2 || depth == 4 || depth == 8;
    case 2:  // RGB
    case 4:  // grey and alpha
    case 6:  // RGBA
      return depth == 8 || depth == 16;
    default:
      return false;
  }
}

std::optional<PNGHeader> readHeader(std::span<const std::uint8_t> data) {
  if (data.size() != 13) return std::nullopt;
  const PNGHeader header{pngUInt32(data.data()), pngUInt32(data.data() + 4), data[8], data[9],
                         data[12] == 1};
  // Bytes 10 and 11 are the compression and filter methods, for which PNG defines only 0. Byte 12
  // is 0 for no interlacing or 1 for Adam7.
  const bool valid = RasterImageDecoder::isWithinLimits(header.width, header.height) &&
                     depthSuitsColorType(header.bitDepth, header.colorType) && data[10] == 0 &&
                     data[11] == 0 && data[12] <= 1;
  if (!valid) return std::nullopt;
  return header;
}

}  // namespace

std::optional<PNGChunkLayout> PNGChunkLayout::read(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < pngSignature.size() ||
      !std::equal(pngSignature.begin(), pngSignature.end(), bytes.begin()))
    return std::nullopt;
  PNGChunkLayout layout;
  bool haveHeader = false;
  bool havePalette = false;
  enum class ImageData { notYet, reading, done } imageData = ImageData::notYet;
  // Length, type, data, CRC: each chunk takes 12 bytes besides its data.
  for (std::size_t offset = pngSignature.size(); bytes.size() - offset >= 12;) {
    const std::uint8_t* chunk = bytes.data() + offset;
    const std::uint32_t length = pngUInt32(chunk);
    // The loop condition leaves at least 12 bytes, so the subtraction cannot wrap. With 20 bytes
    // left, a length of 8 passes and 9 is refused.
    if (length > largestPNGChunk || length > bytes.size() - offset - 12) return std::nullopt;
    if (!std::all_of(chunk + 4, chunk + 8, isLetter)) return std::nullopt;
    // The checksum covers the type and the data but not the length field, hence length + 4 bytes
    // from chunk + 4.
    if (libdeflate_crc32(0, chunk + 4, length + 4) != pngUInt32(chunk + 8 + length))
      return std::nullopt;
    const std::string_view type(reinterpret_cast<const char*>(chunk + 4), 4);
    const std::span<const std::uint8_t> data(chunk + 8, length);
    offset += 12 + std::size_t(length);

    if (!haveHeader) {
      const auto header = type == "IHDR" ? readHeader(data) : std::nullopt;
      if (!header) return std::nullopt;
      layout.header = *header;
      haveHeader = true;
      continue;
    }
    const int colorType = layout.header.colorType;
    // Another chunk type closes the run, so IDAT, tEXt, IDAT fails at the second IDAT.
    if (imageData == ImageData::reading && type != "IDAT") imageData = ImageData::done;
    // A chunk that matches none of these branches is ancillary, its first letter in lower case,
    // and is passed over.
    if (type == "IDAT") {
      if (imageData == ImageData::done || (colorType == 3 && !havePalette)) return std::nullopt;
      imageData = ImageData::reading;
      layout.imageData.push_back(data);
      layout.imageDataSize += data.size();
    } else if (type == "PLTE") {
      // One to 256 RGB entries, before the image data, in images with colour.
      const bool allowed = !havePalette && imageData == ImageData::notYet &&
                           (colorType == 2 || colorType == 3 || colorType == 6) && length > 0 &&
                           length <= 3 * 256 && length % 3 == 0;
      if (!allowed) return std::nullopt;
      havePalette = true;
    } else if (type == "IEND") {
      // IEND itself has just turned reading into done, so this also demands at least one IDAT.
      // checkPNGImageData relies on that when it takes the first one.
      if (imageData != ImageData::done || length != 0 || offset != bytes.size())
        return std::nullopt;
      return layout;
    } else if (type[0] >= 'A' && type[0] <= 'Z') {
      return std::nullopt;  // IHDR again, or a critical chunk this reader does not know
    }
  }
  // The bytes ran out before IEND, or fewer than 12 were left over.
  return std::nullopt;
}

}  // namespace pictova
