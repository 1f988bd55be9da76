#include "render/ImageDownscale.h"

#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "render/PixmanPlacement.h"

// For a scaled surface under the GOOD filter Cairo 1.16 builds a separable
// box filter (one table of weights per subpixel phase and axis) and pixman
// 0.42 convolves: each output pixel's centre is moved to the middle of its
// phase, every tap weighs the x weight times the y weight rounded to 16.16,
// PAD repeats the edge pixels, and each channel's sum is rounded and clamped.
// Onto a cleared target the paint reduces to a copy of those pixels. This
// file does the same in a tight loop: the filter tables are built with
// Cairo's double arithmetic (without floating-point contraction), and each
// tap's rounded weight multiplies its pixel's channels exactly, either two
// taps at a time with SSE2 where the weights fit in 15 bits, or in 64-bit
// words holding two channels each, which cannot carry into each other as the
// weights of a pixel sum to about 1.0. All sums are exact, so their order
// does not matter.

namespace pictova::imageDownscale {

namespace {

// Larger sources are left to Cairo: pixman's 16.16 positions stay far from
// overflowing below this.
constexpr int largestSide = 16384;

// Cairo's box kernel: a box of width r over square pixels, a trapezoid.
double boxKernel(double x, double r) {
  return std::max(0.0, std::min(std::min(r, 1.0), std::min((r + 1) / 2 - x, (r + 1) / 2 + x)));
}

// One axis of Cairo's separable box filter: `width` 16.16 weights for each
// of the 2^phaseBits subpixel phases, phase after phase.
struct AxisFilter {
  int width = 0, phaseBits = 0;
  std::vector<std::int32_t> weights;
  const std::int32_t* phase(int p) const { return weights.data() + std::size_t(p) * width; }
};

AxisFilter boxFilter(double r) {
  AxisFilter filter;
  filter.width = r < 1.0 ? 2 : int(std::ceil(r + 1));
  while (r * (1 << filter.phaseBits) <= 128.0) ++filter.phaseBits;
  const int phases = 1 << filter.phaseBits;
  filter.weights.resize(std::size_t(phases) * filter.width);
  const double step = 1.0 / phases;
  for (int i = 0; i < phases; ++i) {
    std::int32_t* p = filter.weights.data() + std::size_t(i) * filter.width;
    const double frac = (i + .5) * step;
    // The centre of the leftmost tap.
    const double x1 = std::ceil(frac - filter.width / 2.0 - 0.5) - frac + 0.5;
    double total = 0;
    for (int j = 0; j < filter.width; ++j) {
      const double v = boxKernel(x1 + j, r);
      total += v;
      p[j] = std::int32_t(v * 65536.0);
    }
    // Normalised in fixed point; what truncation lost goes to the centre tap.
    total = 1 / total;
    std::int32_t newTotal = 0;
    for (int j = 0; j < filter.width; ++j) newTotal += (p[j] = std::int32_t(p[j] * total));
    p[filter.width / 2] += pixman_fixed_1 - newTotal;
  }
  return filter;
}

// The box filter's scale Cairo 1.16 takes for the GOOD filter from the
// pattern's scale along an axis.
double goodFilterScale(double scale) {
  if (!(scale < 0x7FFF)) scale = 0x7FFF;
  if (scale > 16.0) scale = 16.0;
  if (scale < 1.0 / 0.75) scale = 1.0;
  return scale;
}

// Where pixman's convolution reads along one axis for one output pixel: the
// filter phase and the first tap, from the pixel centre's source position.
struct Sample {
  int phase, first;
};
Sample sampleAt(pixman_fixed_t position, const AxisFilter& filter) {
  const int shift = 16 - filter.phaseBits;
  const pixman_fixed_t offset = ((filter.width << 16) - pixman_fixed_1) >> 1;
  // The middle of the position's phase.
  const pixman_fixed_t centre = ((position >> shift) << shift) + ((1 << shift) >> 1);
  return {(centre & 0xffff) >> shift, pixman_fixed_to_int(centre - pixman_fixed_e - offset)};
}

// The phases of a filter that samples use, and where each one stands among
// them.
struct PhaseSlots {
  std::vector<int> used;
  std::vector<int> slot;
  PhaseSlots(const AxisFilter& filter, const std::vector<int>& phases)
      : slot(std::size_t(1) << filter.phaseBits, -1) {
    for (const int phase : phases) {
      if (slot[std::size_t(phase)] >= 0) continue;
      slot[std::size_t(phase)] = int(used.size());
      used.push_back(phase);
    }
  }
};

// Spreads a pixel's channels over two words, each channel in its own 32-bit
// lane: alpha and green, red and blue.
inline std::uint64_t alphaGreen(std::uint64_t pixel) {
  return ((pixel & 0xff000000) << 8) | ((pixel >> 8) & 0xff);
}
inline std::uint64_t redBlue(std::uint64_t pixel) {
  return ((pixel & 0x00ff0000) << 16) | (pixel & 0xff);
}
// pixman's rounding and clamping of a 16.16 channel sum.
inline std::uint32_t channel(std::uint64_t sum) {
  return std::min<std::uint32_t>(std::uint32_t((sum + 0x8000) >> 16), 0xff);
}

// pixman's weight of the tap with 16.16 weights wx and wy.
inline std::int32_t tapWeight(std::int64_t wx, std::int64_t wy) {
  return std::int32_t((wx * wy + 0x8000) >> 16);
}

// What the convolution of one target row needs: the source rows of its
// taps, their weights along y, and how its pixels' rgb24 sources read.
struct RowTaps {
  const std::uint32_t* const* rows;
  const std::int32_t* weightsY;
  std::uint32_t alphaFill;
};

// One target pixel, tap by tap as pixman sums it.
std::uint32_t convolve(const RowTaps& row, int heightTaps, const int* columns,
                       const std::int32_t* weightsX, int widthTaps) {
  std::uint64_t sumAlphaGreen = 0, sumRedBlue = 0;
  for (int k = 0; k < heightTaps; ++k) {
    const std::int64_t weightY = row.weightsY[k];
    if (weightY == 0) continue;
    const std::uint32_t* source = row.rows[k];
    for (int j = 0; j < widthTaps; ++j) {
      const auto weight = std::uint64_t(tapWeight(weightsX[j], weightY));
      const std::uint64_t pixel = source[columns[j]] | row.alphaFill;
      sumAlphaGreen += alphaGreen(pixel) * weight;
      sumRedBlue += redBlue(pixel) * weight;
    }
  }
  return channel(sumAlphaGreen >> 32) << 24 | channel(sumRedBlue >> 32) << 16 |
         channel(sumAlphaGreen & 0xffffffff) << 8 | channel(sumRedBlue & 0xffffffff);
}

#if defined(__SSE2__)
// The same sum two taps at a time: `pairWeights` holds, for each tap row and
// pair of columns, both taps' weights as 16-bit halves, so that one
// multiply-add of the two pixels' interleaved channels adds each channel's
// exact share; the weights must fit in 15 bits. `columns` has an even count.
std::uint32_t convolvePairs(const RowTaps& row, int heightTaps, const int* columns,
                            const std::uint32_t* pairWeights, int columnPairs) {
  const __m128i zero = _mm_setzero_si128();
  __m128i sum = zero;
  for (int k = 0; k < heightTaps; ++k) {
    const std::uint32_t* source = row.rows[k];
    for (int j = 0; j < columnPairs; ++j, ++pairWeights) {
      const __m128i first = _mm_cvtsi32_si128(int(source[columns[2 * j]] | row.alphaFill));
      const __m128i second = _mm_cvtsi32_si128(int(source[columns[2 * j + 1]] | row.alphaFill));
      const __m128i channels = _mm_unpacklo_epi8(_mm_unpacklo_epi8(first, second), zero);
      sum = _mm_add_epi32(sum, _mm_madd_epi16(channels, _mm_set1_epi32(int(*pairWeights))));
    }
  }
  // Rounded, then clamped to 0..255 by the saturating packs.
  sum = _mm_srli_epi32(_mm_add_epi32(sum, _mm_set1_epi32(0x8000)), 16);
  sum = _mm_packs_epi32(sum, sum);
  return std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(sum, sum)));
}
#endif

// Where pixman's convolution reads for each target pixel: each column's
// phase and its taps' source columns, PAD repeating the edges, as many as an
// even count of taps needs (the spare one weighs nothing); each row's phase
// and first tap.
struct Sampling {
  AxisFilter filterX, filterY;
  int columnPairs = 0;
  std::vector<int> columnPhases, columnTaps, rowPhases;
  std::vector<Sample> rows;
  int columnTapCount() const { return 2 * columnPairs; }
};

std::optional<Sampling> samplingFor(const pixmanPlacement::SourceSpace& space, double rX, double rY,
                                    int width, int height, int sourceWidth) {
  Sampling s;
  s.filterX = boxFilter(rX);
  s.filterY = boxFilter(rY);
  s.columnPairs = (s.filterX.width + 1) / 2;
  s.rows.resize(std::size_t(height));
  s.rowPhases.resize(std::size_t(height));
  pixman_vector_t start;
  for (int y = 0; y < height; ++y) {
    if (!space.rowStart(y, start)) return std::nullopt;
    s.rows[std::size_t(y)] = sampleAt(start.vector[1], s.filterY);
    s.rowPhases[std::size_t(y)] = s.rows[std::size_t(y)].phase;
  }
  const int tapCount = s.columnTapCount();
  s.columnPhases.resize(std::size_t(width));
  s.columnTaps.resize(std::size_t(width) * tapCount);
  // Columns start where every row does: the transform does not skew.
  pixman_fixed_t positionX = start.vector[0];
  for (int x = 0; x < width; ++x, positionX += space.transform.matrix[0][0]) {
    const Sample sample = sampleAt(positionX, s.filterX);
    s.columnPhases[std::size_t(x)] = sample.phase;
    for (int j = 0; j < tapCount; ++j)
      s.columnTaps[std::size_t(x) * tapCount + j] =
          std::clamp(sample.first + std::min(j, s.filterX.width - 1), 0, sourceWidth - 1);
  }
  return s;
}

#if defined(__SSE2__)
// Every tap's weight for each pair of phases in use, two taps to a word, for
// convolvePairs; nothing where the weights do not fit its signed 16 bits
// (below a factor of about 2).
std::vector<std::uint32_t> pairWeightTable(const Sampling& s, const PhaseSlots& slotsX,
                                           const PhaseSlots& slotsY) {
  const AxisFilter &filterX = s.filterX, &filterY = s.filterY;
  const std::int32_t largestX = *std::max_element(filterX.weights.begin(), filterX.weights.end());
  const std::int32_t largestY = *std::max_element(filterY.weights.begin(), filterY.weights.end());
  if (tapWeight(largestX, largestY) > 0x7fff) return {};
  std::vector<std::uint32_t> table(slotsY.used.size() * slotsX.used.size() * filterY.width *
                                   s.columnPairs);
  std::uint32_t* pair = table.data();
  for (const int py : slotsY.used)
    for (const int px : slotsX.used)
      for (int k = 0; k < filterY.width; ++k)
        for (int j = 0; j < s.columnPairs; ++j) {
          const std::int32_t weightY = filterY.phase(py)[k];
          const std::int32_t* weightsX = filterX.phase(px);
          const std::uint32_t second = 2 * j + 1 < filterX.width
                                           ? std::uint32_t(tapWeight(weightsX[2 * j + 1], weightY))
                                           : 0;
          *pair++ = second << 16 | std::uint32_t(tapWeight(weightsX[2 * j], weightY));
        }
  return table;
}
#endif

}  // namespace

bool paintDownscaled(cairo_t* cr, cairo_surface_t* source) {
  if (cairo_surface_get_type(source) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const cairo_format_t sourceFormat = cairo_image_surface_get_format(source);
  if (sourceFormat != CAIRO_FORMAT_ARGB32 && sourceFormat != CAIRO_FORMAT_RGB24) return false;
  const int sourceWidth = cairo_image_surface_get_width(source);
  const int sourceHeight = cairo_image_surface_get_height(source);
  if (sourceWidth < 2 || sourceHeight < 2 || sourceWidth > largestSide ||
      sourceHeight > largestSide)
    return false;
  double offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;
  cairo_surface_get_device_offset(source, &offsetX, &offsetY);
  cairo_surface_get_device_scale(source, &scaleX, &scaleY);
  if (offsetX != 0 || offsetY != 0 || scaleX != 1 || scaleY != 1) return false;

  const auto fill = pixmanPlacement::wholeImagePaint(cr);
  if (!fill) return false;
  // A downscale along both axes (one may keep its size), the image at the
  // origin. The same size both ways Cairo copies without a filter.
  const cairo_matrix_t& m = fill->patternMatrix;
  if (m.xy != 0 || m.yx != 0 || m.x0 != 0 || m.y0 != 0 || !(m.xx >= 1) || !(m.yy >= 1) ||
      (m.xx == 1 && m.yy == 1))
    return false;
  const auto space = pixmanPlacement::sourceSpace(*fill);
  if (!space) return false;
  const pixman_transform_t& transform = space->transform;
  if (transform.matrix[0][1] != 0 || transform.matrix[1][0] != 0) return false;

  const double rX = goodFilterScale(std::hypot(m.xx, m.xy));
  const double rY = goodFilterScale(std::hypot(m.yx, m.yy));
  // Where each box is one or two pixels wide Cairo samples bilinearly.
  if ((rX == 1 || rX == 2) && (rY == 1 || rY == 2)) return false;
  const int width = fill->width, height = fill->height;
  const auto sampling = samplingFor(*space, rX, rY, width, height, sourceWidth);
  if (!sampling) return false;
  const AxisFilter &filterX = sampling->filterX, &filterY = sampling->filterY;

  cairo_surface_flush(source);
  const unsigned char* in = cairo_image_surface_get_data(source);
  const int inStride = cairo_image_surface_get_stride(source);
  cairo_surface_t* target = cairo_get_group_target(cr);
  cairo_surface_flush(target);
  unsigned char* out = cairo_image_surface_get_data(target);
  const int outStride = cairo_image_surface_get_stride(target);
  if (!in || !out) return false;

#if defined(__SSE2__)
  const PhaseSlots slotsX(filterX, sampling->columnPhases), slotsY(filterY, sampling->rowPhases);
  const std::vector<std::uint32_t> pairWeights = pairWeightTable(*sampling, slotsX, slotsY);
  const std::size_t pairsPerPhase = std::size_t(filterY.width) * sampling->columnPairs;
#endif

  std::vector<const std::uint32_t*> tapRows(std::size_t(filterY.width), nullptr);
  // pixman reads an RGB24 pixel as opaque.
  const RowTaps rowTaps{tapRows.data(), nullptr,
                        sourceFormat == CAIRO_FORMAT_RGB24 ? 0xff000000u : 0u};
  const int tapCount = sampling->columnTapCount();
  for (int y = 0; y < height; ++y) {
    const Sample sample = sampling->rows[std::size_t(y)];
    for (int k = 0; k < filterY.width; ++k)
      tapRows[std::size_t(k)] = reinterpret_cast<const std::uint32_t*>(
          in + std::ptrdiff_t(std::clamp(sample.first + k, 0, sourceHeight - 1)) * inStride);
    RowTaps row = rowTaps;
    row.weightsY = filterY.phase(sample.phase);
    auto* pixels = reinterpret_cast<std::uint32_t*>(out + std::ptrdiff_t(y) * outStride);
    for (int x = 0; x < width; ++x) {
      const int* columns = sampling->columnTaps.data() + std::size_t(x) * tapCount;
      const int phaseX = sampling->columnPhases[std::size_t(x)];
#if defined(__SSE2__)
      if (!pairWeights.empty()) {
        const std::size_t phasePair =
            std::size_t(slotsY.slot[std::size_t(sample.phase)]) * slotsX.used.size() +
            std::size_t(slotsX.slot[std::size_t(phaseX)]);
        pixels[x] =
            convolvePairs(row, filterY.width, columns,
                          pairWeights.data() + phasePair * pairsPerPhase, sampling->columnPairs);
        continue;
      }
#endif
      pixels[x] = convolve(row, filterY.width, columns, filterX.phase(phaseX), filterX.width);
    }
  }
  cairo_surface_mark_dirty(target);
  return true;
}

}  // namespace pictova::imageDownscale
