#include <algorithm>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <vector>

#include "render/DrawingContext.h"
#include "render/PixmanGradient.h"

// Cairo hands a radial gradient to pixman, which works out every pixel with a
// square root and a float interpolation, and composites it. For the fade from
// a centre point this code computes the very same source pixels the way the
// two libraries do (Cairo 1.16's pattern-to-pixman conversion, pixman 0.42's
// radial scanline and gradient walker), but looks each pixel up among a few
// precomputed bands instead, then lets Cairo composite the result as before
// (PixmanGradient.h). The operations and their order are pixman's: this file
// is built without floating-point contraction.

namespace pictova {

namespace {

using pixmanGradient::StopColor;
using pixmanGradient::walkerPixel;
using pixmanPlacement::fixed16;

// pixman's radial solution for concentric circles from radius 0 to dr (16.16):
// the walker position of a point whose squared distance from the centre,
// in 32.32, is c. It never decreases as c grows.
struct RadialSolver {
  double a, inverseA, dr, minimumDr;

  explicit RadialSolver(std::int32_t radius)
      : a(double(-std::int64_t(radius) * radius)),
        inverseA(1. * pixman_fixed_1 / a),
        dr(radius),
        minimumDr(-1. * pixman_fixed_1 * 0) {}

  std::int64_t position(std::int64_t squaredDistance) const {
    const double b = 0, c = double(squaredDistance);
    const double discriminant = b * b + a * -c + 0.0 * 0.0;
    const double root = std::sqrt(discriminant);
    const double t0 = (b + root) * inverseA;
    if (t0 * dr >= minimumDr) return std::int64_t(t0);
    return std::int64_t((b - root) * inverseA);
  }
};

// The source pixel as a step function of the squared distance: pixel[k] from
// start[k] (start[0] is 0) up to start[k + 1].
struct Bands {
  std::vector<std::int64_t> start;
  std::vector<std::uint32_t> pixel;
};

Bands bandsFor(std::int32_t radius, const StopColor& inner, const StopColor& outer) {
  const RadialSolver solver(radius);
  // Past the outer circle (position 1 and on) the pad colour holds.
  std::int64_t far = std::int64_t(radius) * radius;
  while (solver.position(far) < pixman_fixed_1) far *= 2;
  Bands bands;
  std::uint32_t previous = walkerPixel(0, inner, outer);
  bands.start.push_back(0);
  bands.pixel.push_back(previous);
  for (std::int64_t x = 1; x <= pixman_fixed_1; ++x) {
    const std::uint32_t pixel = walkerPixel(x, inner, outer);
    if (pixel == previous) continue;
    previous = pixel;
    // The least squared distance whose position reaches x.
    std::int64_t low = bands.start.back(), high = far;
    while (low < high) {
      const std::int64_t mid = low + (high - low) / 2;
      if (solver.position(mid) >= x)
        high = mid;
      else
        low = mid + 1;
    }
    if (low == bands.start.back()) {
      bands.pixel.back() = pixel;
    } else {
      bands.start.push_back(low);
      bands.pixel.push_back(pixel);
    }
  }
  return bands;
}

// The bands of the last fade drawn: every canvas of an export shares them.
struct KeptBands {
  std::int32_t radius;
  StopColor inner, outer;
  Bands bands;
};

Bands cachedBands(std::int32_t radius, const StopColor& inner, const StopColor& outer) {
  // Never destroyed: the preview render thread may draw until the process ends.
  static std::mutex& lock = *new std::mutex;
  static KeptBands& kept = *new KeptBands{0, {}, {}, {}};
  {
    std::lock_guard guard(lock);
    if (kept.radius == radius && kept.inner == inner && kept.outer == outer) return kept.bands;
  }
  Bands bands = bandsFor(radius, inner, outer);
  std::lock_guard guard(lock);
  kept = {radius, inner, outer, bands};
  return bands;
}

}  // namespace

bool DrawingContext::paintConcentricFade(cairo_t* cr, const Rect& rect, Point center, double radius,
                                         const RGBAColor& color) {
  const auto fill = pixmanPlacement::wholeImageFill(cr, rect);
  if (!fill) return false;
  const double dimension = std::max({std::fabs(center.x), std::fabs(center.y), std::fabs(radius)});
  if (!(dimension <= pixmanGradient::gradientRange)) return false;
  const std::int32_t centerX = fixed16(center.x), centerY = fixed16(center.y);
  const std::int32_t outerRadius = fixed16(std::fabs(radius));
  const StopColor inner = StopColor::of(color);
  const StopColor outer{inner.red, inner.green, inner.blue, 0};
  // Cairo skips a clear fade, and a zero radius takes pixman's other way.
  if (outerRadius <= 0 || pixmanGradient::isClear(inner)) return false;

  const auto space = pixmanPlacement::sourceSpace(*fill);
  if (!space) return false;
  // pixman's scanline origin, the centre of each row's first pixel.
  std::vector<pixman_vector_t> rowStarts(static_cast<std::size_t>(fill->height));
  for (int row = 0; row < fill->height; ++row)
    if (!space->rowStart(row, rowStarts[std::size_t(row)])) return false;

  const Bands bands = cachedBands(outerRadius, inner, outer);
  const std::int64_t unitX = space->transform.matrix[0][0], unitY = space->transform.matrix[1][0];
  const std::int64_t ddc = 2 * (unitX * unitX + unitY * unitY);
  const std::size_t lastBand = bands.start.size() - 1;
  pixmanGradient::compositeRows(cr, *fill, false, [&](int row, std::uint32_t* out) {
    const pixman_vector_t& v = rowStarts[std::size_t(row)];
    const std::int64_t pdx = std::int64_t(v.vector[0]) - centerX;
    const std::int64_t pdy = std::int64_t(v.vector[1]) - centerY;
    std::int64_t c = pdx * pdx + pdy * pdy;
    std::int64_t dc = (2 * pdx + unitX) * unitX + (2 * pdy + unitY) * unitY;
    std::size_t band = std::size_t(std::upper_bound(bands.start.begin(), bands.start.end(), c) -
                                   bands.start.begin() - 1);
    for (int column = 0; column < fill->width; ++column) {
      while (band < lastBand && c >= bands.start[band + 1]) ++band;
      while (c < bands.start[band]) --band;
      out[column] = bands.pixel[band];
      c += dc;
      dc += ddc;
    }
  });
  return true;
}

}  // namespace pictova
