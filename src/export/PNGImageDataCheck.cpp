#include "export/PNGImageDataCheck.h"

#include <libdeflate.h>

#include <array>
#include <memory>
#include <new>

#include "render/PNGChunkScan.h"

namespace pictova {

namespace {

// Where a pass's pixels start and how far apart they lie.
struct Pass {
  std::uint32_t x0, y0, dx, dy;
};
constexpr std::array<Pass, 1> wholeImage{{{0, 0, 1, 1}}};
constexpr std::array<Pass, 7> adam7{{
    {0, 0, 8, 8},
    {4, 0, 8, 8},
    {0, 4, 4, 8},
    {2, 0, 4, 4},
    {0, 2, 2, 4},
    {1, 0, 2, 2},
    {0, 1, 1, 2},
}};

std::uint64_t channels(int colorType) {
  switch (colorType) {
    case 2:
      return 3;
    case 4:
      return 2;
    case 6:
      return 4;
    default:  // grey, palette
      return 1;
  }
}

// The rows of one pass that has pixels: how many, and the bytes of each with
// its filter type byte.
struct PassRows {
  std::uint64_t count = 0;
  std::uint64_t bytes = 0;
};

std::vector<PassRows> rowsOf(const PNGHeader& header) {
  const std::uint64_t bitsPerPixel = channels(header.colorType) * std::uint64_t(header.bitDepth);
  const std::span<const Pass> passes =
      header.interlaced ? std::span<const Pass>(adam7) : std::span<const Pass>(wholeImage);
  std::vector<PassRows> rows;
  for (const Pass& pass : passes) {
    if (header.width <= pass.x0 || header.height <= pass.y0) continue;
    const std::uint64_t width = (header.width - pass.x0 + pass.dx - 1) / pass.dx;
    const std::uint64_t height = (header.height - pass.y0 + pass.dy - 1) / pass.dy;
    rows.push_back({height, 1 + (width * bitsPerPixel + 7) / 8});
  }
  return rows;
}

// Filter types 0-4: none, sub, up, average, Paeth.
bool filterTypesAreKnown(const std::uint8_t* data, const std::vector<PassRows>& passes) {
  for (const PassRows& pass : passes)
    for (std::uint64_t row = 0; row < pass.count; ++row, data += pass.bytes)
      if (*data > 4) return false;
  return true;
}

}  // namespace

PNGImageDataVerdict checkPNGImageData(const PNGChunkLayout& layout) {
  const auto passes = rowsOf(layout.header);
  std::uint64_t size = 0;
  for (const PassRows& pass : passes) size += pass.count * pass.bytes;
  if (layout.imageDataSize * largestDeflateRatio < size) return PNGImageDataVerdict::damaged;

  // libdeflate reads one buffer: the data of several chunks is joined first.
  std::span<const std::uint8_t> stream = layout.imageData.front();
  std::vector<std::uint8_t> joined;
  if (layout.imageData.size() > 1) {
    joined.reserve(layout.imageDataSize);
    for (const auto data : layout.imageData) joined.insert(joined.end(), data.begin(), data.end());
    stream = joined;
  }
  constexpr int fullWindow = 7;  // 2^(7 + 8) bytes
  if (stream[0] >> 4 < fullWindow) return PNGImageDataVerdict::smallWindow;

  const std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)>
      decompressor(libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
  if (!decompressor) return PNGImageDataVerdict::damaged;
  // A file near the dimension limits may ask for more than can be had.
  const std::unique_ptr<std::uint8_t[]> rows(new (std::nothrow) std::uint8_t[size]);
  if (!rows) return PNGImageDataVerdict::damaged;
  std::size_t consumed = 0;
  // Without a place for the inflated size, libdeflate refuses a stream that
  // inflates to fewer bytes than asked for, as well as one with more.
  const auto result = libdeflate_zlib_decompress_ex(
      decompressor.get(), stream.data(), stream.size(), rows.get(), size, &consumed, nullptr);
  if (result != LIBDEFLATE_SUCCESS || consumed != stream.size() ||
      !filterTypesAreKnown(rows.get(), passes))
    return PNGImageDataVerdict::damaged;
  return PNGImageDataVerdict::fillsEveryRow;
}

}  // namespace pictova
