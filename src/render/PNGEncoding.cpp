#include <libdeflate.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>

#include "render/DeflateStream.h"
#include "render/IconRenderer.h"
#include "render/PNGEncodingBuffers.h"
#include "render/PageBuffer.h"
#include "render/PixelBufferPool.h"

namespace pictova {

namespace {

// The loops that run over every byte are built twice, for AVX2 and for any
// x86-64, and the one the processor can run is picked when the program
// loads: with AVX2 each instruction handles twice the bytes. What they call
// is inlined into each build.
#define PICTOVA_VECTORISED __attribute__((target_clones("avx2", "default")))
#define PICTOVA_INLINED [[gnu::always_inline]] inline

// libdeflate's levels: 6 makes files of images busy with effects 2-4 %
// larger than 7 does, in 60 % of the time. Flat images (flat colour,
// gradients), whose filtered bytes are almost all zero, hold long repeats
// that 7's longer search finds and 6's misses: up to 27 % smaller files.
// Never level 0, which only stores.
constexpr int busyImageLevel = 6;
constexpr int flatImageLevel = 7;

// Flat: fewer than one filtered byte in 16 is not zero. The large icons of
// the export fixture have fewer than 1 in 20, the images of the
// effects-heavy benchmark project more than 1 in 13.
bool isFlat(std::size_t nonzeroBytes, std::size_t filteredBytes) {
  return nonzeroBytes * 16 < filteredBytes;
}

// Straight colour from a premultiplied component, rounded: one table
// lookup per component instead of a division. Alpha 0 gives 0.
class Unpremultiply {
 public:
  Unpremultiply() {
    for (std::uint32_t a = 1; a < 256; ++a)
      for (std::uint32_t c = 0; c < 256; ++c)
        table_[a * 256 + c] = std::uint8_t(std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
  }
  std::uint8_t operator()(std::uint32_t component, std::uint32_t alpha) const {
    return table_[alpha * 256 + component];
  }

 private:
  std::array<std::uint8_t, 256 * 256> table_{};
};

// One row in PNG byte order: RGB, or RGBA with the alpha divided back out
// (nothing to divide in fully opaque pixels, the common case). An opaque
// source written as RGBA gets alpha 255: Cairo leaves its top byte undefined.
PICTOVA_VECTORISED void convertRow(const std::uint8_t* pixels, int width, bool opaque,
                                   bool opaqueSource, std::uint8_t* out) {
  static const Unpremultiply unpremultiplied;
  const std::uint32_t alphaBits = opaqueSource ? 0xFF000000u : 0;
  for (int x = 0; x < width; ++x) {
    std::uint32_t p;
    std::memcpy(&p, pixels + std::size_t(x) * 4, 4);
    p |= alphaBits;
    const std::uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (opaque) {
      out[0] = std::uint8_t(r);
      out[1] = std::uint8_t(g);
      out[2] = std::uint8_t(b);
      out += 3;
      continue;
    }
    if (a == 255) {
      out[0] = std::uint8_t(r);
      out[1] = std::uint8_t(g);
      out[2] = std::uint8_t(b);
    } else {
      out[0] = unpremultiplied(r, a);
      out[1] = unpremultiplied(g, a);
      out[2] = unpremultiplied(b, a);
    }
    out[3] = std::uint8_t(a);
    out += 4;
  }
}

// The Paeth predictor with p = a + b - c expanded, so every term fits 16
// bits: the loop then runs eight bytes to a vector lane group, not four.
PICTOVA_INLINED std::uint8_t paeth(std::int16_t a, std::int16_t b, std::int16_t c) {
  const std::int16_t pa = std::int16_t(b > c ? b - c : c - b);
  const std::int16_t pb = std::int16_t(a > c ? a - c : c - a);
  const std::int16_t sum = std::int16_t(a + b - 2 * c);
  const std::int16_t pc = std::int16_t(sum < 0 ? -sum : sum);
  if (pa <= pb && pa <= pc) return std::uint8_t(a);
  return std::uint8_t(pb <= pc ? b : c);
}

// The byte PNG filter `Type` (0 none, 1 sub, 2 up, 3 average, 4 Paeth)
// predicts from the bytes left (a), above (b) and above-left (c).
template <int Type>
PICTOVA_INLINED std::uint8_t predictor(std::uint8_t a, std::uint8_t b, std::uint8_t c) {
  if constexpr (Type == 1) return a;
  if constexpr (Type == 2) return b;
  if constexpr (Type == 3) return std::uint8_t((unsigned(a) + b) >> 1);
  if constexpr (Type == 4) return paeth(a, b, c);
  return 0;
}

// The filtered byte read as a signed value, made positive: summed over a
// row, the usual estimate of how well the row will compress.
PICTOVA_INLINED std::uint32_t residualCost(std::uint8_t byte, std::uint8_t predicted) {
  const auto value = std::int8_t(byte - predicted);
  return std::uint32_t(value < 0 ? -value : value);
}

// The cost of filtering one row with PNG filter `Type`, read only: the row
// is filtered again, and written, with the cheapest filter alone. Costs are
// summed in 32 bits, which vectorises far better than 64: only a row of 2^23
// pixels could overflow them, and Cairo images are at most 32767 wide.
template <int Type>
PICTOVA_INLINED std::uint32_t filterCost(const std::uint8_t* __restrict row,
                                         const std::uint8_t* __restrict previous,
                                         std::size_t length, std::size_t bpp) {
  std::uint32_t cost = 0;
  // The first pixel has no left neighbour: a and c are 0.
  for (std::size_t i = 0; i < bpp && i < length; ++i)
    cost += residualCost(row[i], predictor<Type>(0, previous[i], 0));
  for (std::size_t i = bpp; i < length; ++i)
    cost += residualCost(row[i], predictor<Type>(row[i - bpp], previous[i], previous[i - bpp]));
  return cost;
}

using FilterCosts = std::array<std::uint32_t, 5>;

PICTOVA_VECTORISED FilterCosts filterCosts(const std::uint8_t* row, const std::uint8_t* previous,
                                           std::size_t length, std::size_t bpp) {
  return {filterCost<0>(row, previous, length, bpp), filterCost<1>(row, previous, length, bpp),
          filterCost<2>(row, previous, length, bpp), filterCost<3>(row, previous, length, bpp),
          filterCost<4>(row, previous, length, bpp)};
}

// Writes one row filtered with PNG filter `Type` to out; returns how many
// of the bytes written are not zero.
template <int Type>
PICTOVA_INLINED std::uint32_t filterRow(const std::uint8_t* __restrict row,
                                        const std::uint8_t* __restrict previous, std::size_t length,
                                        std::size_t bpp, std::uint8_t* __restrict out) {
  std::uint32_t nonzero = 0;
  for (std::size_t i = 0; i < bpp && i < length; ++i) {
    out[i] = std::uint8_t(row[i] - predictor<Type>(0, previous[i], 0));
    nonzero += out[i] != 0;
  }
  for (std::size_t i = bpp; i < length; ++i) {
    out[i] = std::uint8_t(row[i] - predictor<Type>(row[i - bpp], previous[i], previous[i - bpp]));
    nonzero += out[i] != 0;
  }
  return nonzero;
}

// Whether all bytes are 0: read to the end without branching, so it vectorises.
bool isZero(const std::uint8_t* bytes, std::size_t length) {
  std::uint8_t any = 0;
  for (std::size_t i = 0; i < length; ++i) any |= bytes[i];
  return any == 0;
}

PICTOVA_VECTORISED std::uint32_t writeFiltered(std::uint8_t type, const std::uint8_t* row,
                                               const std::uint8_t* previous, std::size_t length,
                                               std::size_t bpp, std::uint8_t* out) {
  switch (type) {
    case 0:
      return filterRow<0>(row, previous, length, bpp, out);
    case 1:
      return filterRow<1>(row, previous, length, bpp, out);
    case 2:
      return filterRow<2>(row, previous, length, bpp, out);
    case 3:
      return filterRow<3>(row, previous, length, bpp, out);
    default:
      return filterRow<4>(row, previous, length, bpp, out);
  }
}

// Where the image lies in the PNG: at (left, top) pixels on a transparent
// canvas of width x height, or covering the whole PNG.
struct Placement {
  int width = 0;
  int height = 0;
  int left = 0;
  int top = 0;
};

// The image data before compression: each row in PNG byte order behind the
// type of the filter that suits it best (the lowest cost, the lower type on a
// tie), as libpng's adaptive filtering does. Rows of (1 + width x bpp) bytes
// at `filtered`. Blank rows, all zeros once filtered, are marked in `blank`:
// those of fully transparent pixels are left unwritten. Returns whether the
// other rows are flat.
bool filterRows(const RenderedImage& image, const Placement& placement, bool opaque,
                std::uint8_t* filtered, std::vector<bool>& blank) {
  const std::size_t bpp = opaque ? 3 : 4;
  const std::size_t length = std::size_t(placement.width) * bpp;
  // Only the image's own bytes of a row are ever written: the canvas around
  // it stays zero in both rows.
  std::vector<std::uint8_t> previous(length, 0), row(length, 0);
  const std::size_t offset = std::size_t(placement.left) * bpp;
  std::size_t filteredBytes = 0, nonzeroBytes = 0;
  for (int y = 0; y < placement.height; ++y) {
    std::uint8_t* out = filtered + std::size_t(y) * (length + 1);
    const int imageRow = y - placement.top;
    const std::uint8_t* pixels = imageRow >= 0 && imageRow < image.height()
                                     ? image.data() + std::size_t(imageRow) * image.stride()
                                     : nullptr;
    // A fully transparent row stays zeros with no filter, the choice the
    // costs below would make, and needs neither conversion nor filtering.
    if (!opaque &&
        (!pixels || (!image.isOpaque() && isZero(pixels, std::size_t(image.width()) * 4)))) {
      blank[std::size_t(y)] = true;
      std::fill(previous.begin() + std::ptrdiff_t(offset),
                previous.begin() + std::ptrdiff_t(offset + std::size_t(image.width()) * bpp), 0);
      continue;
    }
    convertRow(pixels, image.width(), opaque, image.isOpaque(), row.data() + offset);
    const FilterCosts costs = filterCosts(row.data(), previous.data(), length, bpp);
    const auto best = std::uint8_t(std::min_element(costs.begin(), costs.end()) - costs.begin());
    out[0] = best;
    const std::uint32_t nonzero =
        writeFiltered(best, row.data(), previous.data(), length, bpp, out + 1);
    blank[std::size_t(y)] = best == 0 && nonzero == 0;
    if (!blank[std::size_t(y)]) {
      filteredBytes += length;
      nonzeroBytes += nonzero;
    }
    std::swap(previous, row);
  }
  return isFlat(nonzeroBytes, filteredBytes);
}

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

void appendChunk(std::vector<std::uint8_t>& out, std::string_view type, const std::uint8_t* data,
                 std::size_t length) {
  appendBigEndian(out, std::uint32_t(length));
  const std::size_t start = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data, data + length);
  appendBigEndian(out, libdeflate_crc32(0, out.data() + start, out.size() - start));
}

// The Adler-32 checksum `adler` continued over `count` zero bytes.
std::uint32_t adler32OfZeros(std::uint32_t adler, std::size_t count) {
  constexpr std::uint64_t modulus = 65521;
  const std::uint64_t sum = adler & 0xFFFF;
  const std::uint64_t sumOfSums = ((adler >> 16) + count % modulus * sum) % modulus;
  return std::uint32_t(sumOfSums << 16 | sum);
}

// Rows [first, first + count) of the filtered image, blank or not.
struct RowRun {
  std::size_t first = 0;
  std::size_t count = 0;
  bool blank = false;
};

// How the rows are compressed: runs of blank rows at least a deflate window
// long on their own, as zero blocks, and the rows between as separate
// streams. Nothing after such a run can refer back past it, so splitting
// there costs no matches, and the compressor would read the zeros at the
// cost of any other bytes. Shorter blank runs join the rows around them,
// their zeros written.
std::vector<RowRun> planRuns(const std::vector<bool>& blank, std::uint8_t* filtered,
                             std::size_t rowBytes) {
  constexpr std::size_t deflateWindow = 32768;
  std::vector<RowRun> runs;
  const auto add = [&runs](std::size_t first, std::size_t count, bool separate) {
    if (!separate && !runs.empty() && !runs.back().blank)
      runs.back().count += count;
    else
      runs.push_back({first, count, separate});
  };
  for (std::size_t y = 0; y < blank.size();) {
    std::size_t end = y;
    while (end < blank.size() && blank[end]) ++end;
    if (end > y) {
      const bool separate = (end - y) * rowBytes >= deflateWindow;
      if (!separate) std::memset(filtered + y * rowBytes, 0, (end - y) * rowBytes);
      add(y, end - y, separate);
      y = end;
      continue;
    }
    while (end < blank.size() && !blank[end]) ++end;
    add(y, end - y, false);
    y = end;
  }
  return runs;
}

using Compressor = std::unique_ptr<libdeflate_compressor, decltype(&libdeflate_free_compressor)>;

// The working memory of one encode. Sets are kept between images and reused
// by whichever thread encodes next: fresh pages for every image cost more
// than the filtering itself. releasePNGEncodingBuffers() frees the idle ones.
struct EncoderBuffers {
  // A compressor holds sizeable tables.
  Compressor forBusyImages{libdeflate_alloc_compressor(busyImageLevel), libdeflate_free_compressor};
  Compressor forFlatImages{libdeflate_alloc_compressor(flatImageLevel), libdeflate_free_compressor};
  PageBuffer compressed;  // room for the worst case
};

std::mutex idleLock;
std::vector<std::unique_ptr<EncoderBuffers>> idleBuffers;

// A set of buffers for the caller alone, handed back when it goes.
class BuffersLease {
 public:
  BuffersLease() {
    std::lock_guard guard(idleLock);
    if (!idleBuffers.empty()) {
      buffers_ = std::move(idleBuffers.back());
      idleBuffers.pop_back();
    }
  }
  ~BuffersLease() {
    std::lock_guard guard(idleLock);
    idleBuffers.push_back(std::move(buffers_));
  }
  BuffersLease(const BuffersLease&) = delete;
  BuffersLease& operator=(const BuffersLease&) = delete;
  EncoderBuffers& operator*() {
    if (!buffers_) buffers_ = std::make_unique<EncoderBuffers>();
    return *buffers_;
  }

 private:
  std::unique_ptr<EncoderBuffers> buffers_;
};

}  // namespace

namespace {

// Appends the zlib stream of the filtered rows planned in `runs`; false when
// a compression fails.
bool appendImageData(libdeflate_compressor* compressor, PageBuffer& scratch,
                     const std::uint8_t* filtered, std::size_t rowBytes,
                     const std::vector<RowRun>& runs, std::vector<std::uint8_t>& out) {
  // Deflate with a 32 KiB window; the level hint says "default".
  out.insert(out.end(), {0x78, 0x9C});
  DeflateStreamWriter writer(out);
  std::uint32_t adler = 1;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    const bool last = i + 1 == runs.size();
    const std::size_t size = runs[i].count * rowBytes;
    if (runs[i].blank) {
      writer.appendZeros(size, last);
      adler = adler32OfZeros(adler, size);
      continue;
    }
    const std::uint8_t* rows = filtered + runs[i].first * rowBytes;
    adler = libdeflate_adler32(adler, rows, size);
    const std::size_t bound = libdeflate_deflate_compress_bound(compressor, size);
    std::uint8_t* compressed = scratch.reserve(bound);
    if (!compressed) return false;
    const std::size_t compressedSize =
        libdeflate_deflate_compress(compressor, rows, size, compressed, bound);
    if (compressedSize == 0 || !writer.appendStream({compressed, compressedSize}, last))
      return false;
  }
  writer.finish();
  appendBigEndian(out, adler);
  return true;
}

std::optional<std::vector<std::uint8_t>> encode(const RenderedImage& image,
                                                const Placement& placement, bool opaque) {
  BuffersLease lease;
  auto& buffers = *lease;
  const std::size_t rowBytes = std::size_t(placement.width) * (opaque ? 3 : 4) + 1;
  // The filtered image is as large as the image itself: shared with the
  // bitmaps' pool, so that no encoder keeps one sized for the largest image.
  const PixelBufferPool::Lease filtered(rowBytes * std::size_t(placement.height));
  std::uint8_t* raw = filtered.data();
  if (!buffers.forBusyImages || !buffers.forFlatImages || !raw) return std::nullopt;
  std::vector<bool> blank(std::size_t(placement.height), false);
  const bool flat = filterRows(image, placement, opaque, raw, blank);
  const std::vector<RowRun> runs = planRuns(blank, raw, rowBytes);

  std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  appendBigEndian(header, std::uint32_t(placement.width));
  appendBigEndian(header, std::uint32_t(placement.height));
  // 8 bits, colour type 2 (RGB) or 6 (RGBA), deflate, adaptive filters, no interlace.
  header.insert(header.end(), {8, std::uint8_t(opaque ? 2 : 6), 0, 0, 0});
  appendChunk(out, "IHDR", header.data(), header.size());
  const std::uint8_t renderingIntent = 0;  // perceptual
  appendChunk(out, "sRGB", &renderingIntent, 1);
  // The image data is written in place, behind its length.
  const std::size_t idat = out.size();
  appendBigEndian(out, 0);
  out.insert(out.end(), {'I', 'D', 'A', 'T'});
  auto& compressor = flat ? buffers.forFlatImages : buffers.forBusyImages;
  if (!appendImageData(compressor.get(), buffers.compressed, raw, rowBytes, runs, out))
    return std::nullopt;
  const std::size_t idatLength = out.size() - idat - 8;
  // One chunk holds at most 2^31 - 1 bytes.
  if (idatLength > 0x7FFFFFFF) return std::nullopt;
  for (int i = 0; i < 4; ++i) out[idat + std::size_t(i)] = std::uint8_t(idatLength >> (24 - 8 * i));
  appendBigEndian(out, libdeflate_crc32(0, out.data() + idat + 4, idatLength + 4));
  appendChunk(out, "IEND", nullptr, 0);
  return out;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> IconRenderer::encodePNG(const RenderedImage& image) {
  if (image.width() <= 0 || image.height() <= 0) return std::nullopt;
  return encode(image, {image.width(), image.height(), 0, 0}, image.isOpaque());
}

std::optional<std::vector<std::uint8_t>> IconRenderer::encodePNG(const RenderedImage& image,
                                                                 int canvasWidth,
                                                                 int canvasHeight) {
  const int width = image.width(), height = image.height();
  if (width <= 0 || height <= 0 || canvasWidth < width || canvasHeight < height)
    return std::nullopt;
  // Rows count from the top.
  const int top = canvasHeight - (canvasHeight - height) / 2 - height;
  return encode(image, {canvasWidth, canvasHeight, (canvasWidth - width) / 2, top}, false);
}

void releasePNGEncodingBuffers() {
  std::vector<std::unique_ptr<EncoderBuffers>> released;
  std::lock_guard guard(idleLock);
  released.swap(idleBuffers);
}

}  // namespace pictova
