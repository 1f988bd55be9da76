#include "render/GaussianBlur.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "render/LayerGroupThreads.h"
#include "render/PixelBufferPool.h"

namespace pictova {

namespace {

// A plane is shrunk by 2, 4, ... while sigma keeps at least this many shrunk
// pixels: the box passes then still approximate a Gaussian closely. (The
// passes cost the same for any sigma; shrinking saves on large planes.)
constexpr double minimumShrunkSigma = 16;
// Beyond a few times the plane's size a blur only thins the plane further;
// the limit keeps every count below in range.
constexpr double sigmaLimitPerSide = 4;
constexpr double absoluteSigmaLimit = 1e6;

using Radii = std::array<int, 3>;

// Radii of three box passes whose combined variance is nearest sigma^2:
// widths w and w + 2 (both odd), as many of the narrower as fits.
Radii boxRadii(double sigma) {
  const double variance12 = 12 * sigma * sigma;
  int lower = int(std::floor(std::sqrt(variance12 / 3 + 1)));
  if (lower % 2 == 0) --lower;
  const double lowerCount =
      std::round((variance12 - 3.0 * lower * lower - 12.0 * lower - 9) / (-4.0 * lower - 4));
  Radii radii{};
  for (int i = 0; i < 3; ++i) radii[i] = ((i < lowerCount ? lower : lower + 2) - 1) / 2;
  return radii;
}

int shrinkFactor(double sigma) {
  int k = 1;
  while (sigma / (2 * k) >= minimumShrunkSigma) k *= 2;
  return k;
}

double limitedSigma(double sigma, int width, int height) {
  return std::min({sigma, sigmaLimitPerSide * std::max(width, height), absoluteSigmaLimit});
}

// One box pass down the columns: output row y is the mean of input rows
// y - r ... y + r, rows outside counting as zero. The `lanes` bytes of a row
// are independent, so the work runs across whole rows; sums of up to 257
// bytes fit 16 bits, which doubles the lanes per step. The mean is taken in
// 16-bit fixed point: (sum * scale + 32768) >> 16, with scale = 65536 / w
// rounded (a sum of w bytes times that stays below 2^25).
struct BoxRow {
  const std::uint8_t* entering = nullptr;  // row y + r, when inside
  const std::uint8_t* leaving = nullptr;   // row y - r, when inside
  std::uint8_t* out = nullptr;
};

template <class Sum>
void boxRowLanes(Sum* s, const BoxRow& row, std::uint32_t scale, int from, int to) {
  if (row.entering)
    for (int i = from; i < to; ++i) s[i] += row.entering[i];
  for (int i = from; i < to; ++i)
    row.out[i] =
        std::uint8_t(std::min<std::uint32_t>((std::uint32_t(s[i]) * scale + 32768) >> 16, 255));
  if (row.leaving)
    for (int i = from; i < to; ++i) s[i] -= row.leaving[i];
}

#if defined(__SSE2__)
// The 16-bit sums sixteen lanes at a time, in one sweep. The product
// sum * scale is split into its high and low halves: the rounded mean is
// the high half plus the low half's top bit, the very value the 32-bit
// formula gives, and it stays below 2^15, so packing saturates it to 255
// exactly as the clamp does.
int boxRowVectorLanes(std::uint16_t* s, const BoxRow& row, std::uint32_t scale, int lanes) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i factor = _mm_set1_epi16(std::int16_t(scale));
  auto mean = [&](__m128i sums) {
    const __m128i high = _mm_mulhi_epu16(sums, factor);
    const __m128i low = _mm_mullo_epi16(sums, factor);
    return _mm_add_epi16(high, _mm_srli_epi16(low, 15));
  };
  const int vectorLanes = lanes / 16 * 16;
  for (int i = 0; i < vectorLanes; i += 16) {
    auto* sums = reinterpret_cast<__m128i*>(s + i);
    __m128i first = _mm_loadu_si128(sums), second = _mm_loadu_si128(sums + 1);
    if (row.entering) {
      const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.entering + i));
      first = _mm_add_epi16(first, _mm_unpacklo_epi8(in, zero));
      second = _mm_add_epi16(second, _mm_unpackhi_epi8(in, zero));
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row.out + i),
                     _mm_packus_epi16(mean(first), mean(second)));
    if (row.leaving) {
      const __m128i out = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row.leaving + i));
      first = _mm_sub_epi16(first, _mm_unpacklo_epi8(out, zero));
      second = _mm_sub_epi16(second, _mm_unpackhi_epi8(out, zero));
    }
    _mm_storeu_si128(sums, first);
    _mm_storeu_si128(sums + 1, second);
  }
  return vectorLanes;
}
#endif

template <class Sum>
void boxDownSumming(const std::uint8_t* in, std::ptrdiff_t inStride, std::uint8_t* out,
                    std::ptrdiff_t outStride, int lanes, int rows, int r, std::vector<Sum>& sums) {
  sums.assign(lanes, 0);
  Sum* s = sums.data();
  const std::uint32_t scale = std::uint32_t(65536.0 / (2 * r + 1) + 0.5);
  for (int y = 0; y < std::min(r, rows); ++y) {
    const std::uint8_t* row = in + y * inStride;
    for (int i = 0; i < lanes; ++i) s[i] += row[i];
  }
  for (int y = 0; y < rows; ++y) {
    const BoxRow row{y + r < rows ? in + (y + r) * inStride : nullptr,
                     y - r >= 0 ? in + (y - r) * inStride : nullptr, out + y * outStride};
    int done = 0;
#if defined(__SSE2__)
    if constexpr (std::is_same_v<Sum, std::uint16_t>)
      done = boxRowVectorLanes(s, row, scale, lanes);
#endif
    boxRowLanes(s, row, scale, done, lanes);
  }
}

struct Sums {
  std::vector<std::uint16_t> narrow;
  std::vector<std::uint32_t> wide;
};

void boxDown(const std::uint8_t* in, std::ptrdiff_t inStride, std::uint8_t* out,
             std::ptrdiff_t outStride, int lanes, int rows, int r, Sums& sums) {
  if (r == 0) {
    for (int y = 0; y < rows; ++y) std::memcpy(out + y * outStride, in + y * inStride, lanes);
  } else if (2 * r + 1 <= 257) {
    boxDownSumming(in, inStride, out, outStride, lanes, rows, r, sums.narrow);
  } else {
    boxDownSumming(in, inStride, out, outStride, lanes, rows, r, sums.wide);
  }
}

// Pixel (x, y) of `in` becomes pixel (y, x) of `out`, in cache-sized blocks.
template <int channels>
void transpose(const std::uint8_t* in, std::ptrdiff_t inStride, std::uint8_t* out,
               std::ptrdiff_t outStride, int width, int height) {
  constexpr int block = 32;
  for (int by = 0; by < height; by += block) {
    for (int bx = 0; bx < width; bx += block) {
      const int endY = std::min(by + block, height), endX = std::min(bx + block, width);
      for (int y = by; y < endY; ++y) {
        const std::uint8_t* row = in + y * inStride;
        for (int x = bx; x < endX; ++x)
          std::memcpy(out + x * outStride + y * channels, row + x * channels, channels);
      }
    }
  }
}

// An 8 x 8 tile of bytes, one row per word, transposed in place by swapping
// ever larger blocks between rows.
void transposeTile(std::uint64_t rows[8]) {
  auto swap = [](std::uint64_t& a, std::uint64_t& b, int shift, std::uint64_t mask) {
    const std::uint64_t t = ((a >> shift) ^ b) & mask;
    b ^= t;
    a ^= t << shift;
  };
  for (int i : {0, 2, 4, 6}) swap(rows[i], rows[i + 1], 8, 0x00FF00FF00FF00FFull);
  for (int i : {0, 1, 4, 5}) swap(rows[i], rows[i + 2], 16, 0x0000FFFF0000FFFFull);
  for (int i : {0, 1, 2, 3}) swap(rows[i], rows[i + 4], 32, 0x00000000FFFFFFFFull);
}

// Single bytes go eight by eight; the ragged edges byte by byte.
void transposeBytes(const std::uint8_t* in, std::ptrdiff_t inStride, std::uint8_t* out,
                    std::ptrdiff_t outStride, int width, int height) {
  const int tiledWidth = width / 8 * 8, tiledHeight = height / 8 * 8;
  std::uint64_t rows[8];
  for (int y = 0; y < tiledHeight; y += 8) {
    for (int x = 0; x < tiledWidth; x += 8) {
      for (int i = 0; i < 8; ++i) std::memcpy(&rows[i], in + (y + i) * inStride + x, 8);
      transposeTile(rows);
      for (int i = 0; i < 8; ++i) std::memcpy(out + (x + i) * outStride + y, &rows[i], 8);
    }
  }
  for (int y = 0; y < height; ++y) {
    const int from = y < tiledHeight ? tiledWidth : 0;
    for (int x = from; x < width; ++x) out[x * outStride + y] = in[y * inStride + x];
  }
}

void transposePlane(int channels, const std::uint8_t* in, std::ptrdiff_t inStride,
                    std::uint8_t* out, std::ptrdiff_t outStride, int width, int height) {
  if (channels == 4)
    transpose<4>(in, inStride, out, outStride, width, height);
  else
    transposeBytes(in, inStride, out, outStride, width, height);
}

// Two scratch planes for one blur. During an export they come from the pixel
// pool, which hands the same pages from blur to blur on any thread and gives
// them back when the export ends; kept per thread instead, eight threads held
// up to 16 MB each long after it.
class Scratch {
 public:
  explicit Scratch(std::size_t size) : first_(size), second_(size) {
    if (!first_.data() || !second_.data()) throw std::bad_alloc();
  }

  std::uint8_t* first() const { return first_.data(); }
  std::uint8_t* second() const { return second_.data(); }

 private:
  PixelBufferPool::Lease first_, second_;
};

// Scratch rows a cache line apart beyond a multiple of the line, so the
// columns a transpose walks do not all fall in the same cache sets (as they
// would with row lengths of a power of two).
std::ptrdiff_t scratchStride(int lanes) { return (std::ptrdiff_t(lanes) + 63) / 64 * 64 + 64; }

// Fewer bytes than this to a part cost more to hand over than to blur.
constexpr std::int64_t smallestPart = 128 * 1024;

// The three box passes down lanes [from, to) of `rows` rows, from `in` to
// `out` by way of `spare`; no other lane is read or written.
void boxPasses(const std::uint8_t* in, std::ptrdiff_t inStride, std::uint8_t* out,
               std::ptrdiff_t outStride, std::uint8_t* spare, std::ptrdiff_t spareStride, int from,
               int to, int rows, const Radii& radii) {
  Sums sums;
  boxDown(in + from, inStride, out + from, outStride, to - from, rows, radii[0], sums);
  boxDown(out + from, outStride, spare + from, spareStride, to - from, rows, radii[1], sums);
  boxDown(spare + from, spareStride, out + from, outStride, to - from, rows, radii[2], sums);
}

void blurAtFullSize(const PixelPlane& p, double sigma, int parts) {
  const Radii radii = boxRadii(sigma);
  const int c = p.channels;
  const int down = p.width * c;     // lanes of a row
  const int across = p.height * c;  // lanes of a transposed row
  const std::ptrdiff_t downStride = scratchStride(down), acrossStride = scratchStride(across);
  Scratch scratch(std::size_t(std::max(downStride * p.height, acrossStride * p.width)));
  std::uint8_t* a = scratch.first();
  std::uint8_t* b = scratch.second();
  // Every lane and every pixel is computed as by one thread in any part.
  if (parts < 1)
    parts =
        LayerGroupThreads::compositeBands().partsWorth(std::int64_t(down) * p.height, smallestPart);
  // Each part passes down its own columns and turns them at once into rows
  // of the transposed plane, while they are in its cache: two hand-overs to
  // the threads rather than four. Parts take 64 lanes at a time, a cache
  // line's worth, so that few lines are written by two.
  constexpr int lanesStep = 64;
  LayerGroupThreads& threads = LayerGroupThreads::compositeBands();
  // Down the columns, the plane itself the scratch of its own lanes (each
  // part reads its lanes before it writes them), then turned into `b`.
  threads.shareRange(
      down, parts,
      [&](int, int from, int to) {
        boxPasses(p.data, p.stride, a, downStride, p.data, p.stride, from, to, p.height, radii);
        transposePlane(c, a + from, downStride, b + from / c * acrossStride, acrossStride,
                       (to - from) / c, p.height);
      },
      lanesStep);
  // Across the rows: the same passes down the transposed plane, turned back.
  threads.shareRange(
      across, parts,
      [&](int, int from, int to) {
        boxPasses(b, acrossStride, a, acrossStride, b, acrossStride, from, to, p.width, radii);
        transposePlane(c, a + from, acrossStride, p.data + from / c * p.stride, p.stride,
                       (to - from) / c, p.width);
      },
      lanesStep);
}

// The mean of each k x k block, pixels outside the plane counting as zero.
std::vector<std::uint8_t> shrunk(const PixelPlane& p, int k, int smallWidth, int smallHeight) {
  const int c = p.channels;
  std::vector<std::uint8_t> small(std::size_t(smallWidth) * smallHeight * c);
  std::vector<std::uint32_t> rowSums(std::size_t(smallWidth) * k * c);
  const float scale = 1.0f / float(k * k);
  const int lanes = p.width * c;
  for (int sy = 0; sy < smallHeight; ++sy) {
    std::fill(rowSums.begin(), rowSums.end(), 0);
    for (int y = sy * k; y < std::min((sy + 1) * k, p.height); ++y) {
      const std::uint8_t* row = p.data + y * p.stride;
      for (int i = 0; i < lanes; ++i) rowSums[i] += row[i];
    }
    std::uint8_t* out = small.data() + std::size_t(sy) * smallWidth * c;
    for (int sx = 0; sx < smallWidth; ++sx) {
      for (int ch = 0; ch < c; ++ch) {
        std::uint32_t sum = 0;
        for (int j = 0; j < k; ++j) sum += rowSums[(std::size_t(sx) * k + j) * c + ch];
        out[sx * c + ch] = std::uint8_t(float(sum) * scale + 0.5f);
      }
    }
  }
  return small;
}

// Where pixel i of the large plane samples the small one: between small
// pixels `first` and first + 1 (either may lie outside and count as zero).
struct Sample {
  int first;
  float weight;  // of first + 1
};

std::vector<Sample> samples(int count, int k) {
  std::vector<Sample> result(count);
  for (int i = 0; i < count; ++i) {
    const double u = (i + 0.5) / k - 0.5;
    const double first = std::floor(u);
    result[i] = {int(first), float(u - first)};
  }
  return result;
}

// Bilinear enlargement of the small plane back over the whole plane.
template <int c>
void enlarge(const std::vector<std::uint8_t>& small, int smallWidth, int smallHeight, int k,
             const PixelPlane& p) {
  const int smallLanes = smallWidth * c;
  const auto rows = samples(p.height, k), columns = samples(p.width, k);
  // One small row interpolated vertically, with a zero pixel on each side.
  std::vector<float> line(std::size_t(smallWidth + 2) * c);
  auto smallRow = [&](int y) -> const std::uint8_t* {
    return y >= 0 && y < smallHeight ? small.data() + std::size_t(y) * smallLanes : nullptr;
  };
  for (int y = 0; y < p.height; ++y) {
    const std::uint8_t* top = smallRow(rows[y].first);
    const std::uint8_t* bottom = smallRow(rows[y].first + 1);
    const float wb = rows[y].weight, wt = 1 - wb;
    float* l = line.data() + c;
    for (int i = 0; i < smallLanes; ++i)
      l[i] = (top ? wt * top[i] : 0.0f) + (bottom ? wb * bottom[i] : 0.0f);
    std::uint8_t* out = p.data + y * p.stride;
    for (int x = 0; x < p.width; ++x) {
      const float* left = line.data() + std::ptrdiff_t(columns[x].first + 1) * c;
      const float wr = columns[x].weight, wl = 1 - wr;
      for (int ch = 0; ch < c; ++ch)
        out[x * c + ch] = std::uint8_t(std::min(255.0f, wl * left[ch] + wr * left[c + ch] + 0.5f));
    }
  }
}

}  // namespace

int GaussianBlur::reach(double sigma) {
  if (!(sigma > 0)) return 0;
  sigma = std::min(sigma, absoluteSigmaLimit);
  return int(std::ceil(3 * sigma)) + 2 * shrinkFactor(sigma) + 1;
}

void GaussianBlur::apply(const PixelPlane& plane, double sigma, int parts) {
  if (!(sigma > 0) || plane.data == nullptr || plane.width <= 0 || plane.height <= 0) return;
  sigma = limitedSigma(sigma, plane.width, plane.height);
  const int k = shrinkFactor(sigma);
  if (k == 1) {
    blurAtFullSize(plane, sigma, parts);
    return;
  }
  // Shrinking averages k pixels and enlarging interpolates over k more; their
  // spread is taken off the blur done in between.
  const double added = (double(k) * k - 1) / 12 + double(k) * k / 6;
  const double smallSigma = std::sqrt(std::max(sigma * sigma - added, 0.25)) / k;
  const int smallWidth = (plane.width + k - 1) / k, smallHeight = (plane.height + k - 1) / k;
  std::vector<std::uint8_t> small = shrunk(plane, k, smallWidth, smallHeight);
  blurAtFullSize({small.data(), smallWidth, smallHeight,
                  std::ptrdiff_t(smallWidth) * plane.channels, plane.channels},
                 smallSigma, parts);
  if (plane.channels == 4)
    enlarge<4>(small, smallWidth, smallHeight, k, plane);
  else
    enlarge<1>(small, smallWidth, smallHeight, k, plane);
}

}  // namespace pictova
