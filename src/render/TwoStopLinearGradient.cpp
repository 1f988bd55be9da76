#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "render/DrawingContext.h"
#include "render/PixmanGradient.h"

// Cairo hands a linear gradient to pixman, which works out every pixel's
// position along the gradient in double precision and its colour in float
// arithmetic, and composites it. For two stops this code computes each
// position as pixman does (Cairo 1.16's pattern-to-pixman conversion, pixman
// 0.42's linear scanline), then looks the colour up in a table of the walker's
// pixel for every 16.16 position between the stops: the walker's pixel
// depends on the position alone. The operations and their order are pixman's:
// this file is built without floating-point contraction.

namespace pictova {

namespace {

using pixmanGradient::StopColor;

// The walker's pixel before the first stop, at each position from it to the
// last stop, and from there on.
struct Ramp {
  StopColor first, last;
  std::uint32_t before, beyond;
  std::vector<std::uint32_t> between;
  // Whether every pixel has full alpha.
  bool opaque;
};

std::shared_ptr<const Ramp> makeRamp(const StopColor& first, const StopColor& last) {
  auto ramp = std::make_shared<Ramp>(Ramp{first, last, pixmanGradient::walkerPixel(-1, first, last),
                                          pixmanGradient::walkerPixel(pixman_fixed_1, first, last),
                                          std::vector<std::uint32_t>(pixman_fixed_1), false});
  constexpr std::uint32_t fullAlpha = 0xff000000;
  bool opaque = (ramp->before & ramp->beyond & fullAlpha) == fullAlpha;
  for (std::int64_t x = 0; x < pixman_fixed_1; ++x) {
    const std::uint32_t pixel = pixmanGradient::walkerPixel(x, first, last);
    ramp->between[std::size_t(x)] = pixel;
    opaque = opaque && (pixel & fullAlpha) == fullAlpha;
  }
  ramp->opaque = opaque;
  return ramp;
}

// The ramp of the last gradient drawn: every canvas of an export shares it.
std::shared_ptr<const Ramp> cachedRamp(const StopColor& first, const StopColor& last) {
  // Never destroyed: the preview render thread may draw until the process ends.
  static std::mutex& lock = *new std::mutex;
  static std::shared_ptr<const Ramp>& kept = *new std::shared_ptr<const Ramp>;
  {
    std::lock_guard guard(lock);
    if (kept && kept->first == first && kept->last == last) return kept;
  }
  auto ramp = makeRamp(first, last);
  std::lock_guard guard(lock);
  kept = ramp;
  return ramp;
}

}  // namespace

bool DrawingContext::paintTwoStopLinearGradient(cairo_t* cr, const Rect& rect, Point from, Point to,
                                                const RGBAColor& start, const RGBAColor& end) {
  const auto fill = pixmanPlacement::wholeImageFill(cr, rect);
  if (!fill) return false;
  // Cairo rescales larger gradients before it hands them to pixman.
  double dimension = 0;
  for (const double v : {from.x, from.y, to.x, to.y, from.x - to.x, from.y - to.y})
    dimension = std::max(dimension, std::fabs(v));
  if (!(dimension <= pixmanGradient::gradientRange)) return false;
  const StopColor first = StopColor::of(start), last = StopColor::of(end);
  // Cairo draws a gradient of one colour, or of no length, as a solid colour,
  // and skips a clear one.
  if (first == last || (pixmanGradient::isClear(first) && pixmanGradient::isClear(last)) ||
      (from.x == to.x && from.y == to.y))
    return false;
  const auto space = pixmanPlacement::sourceSpace(*fill);
  if (!space) return false;

  const std::int64_t p1x = pixmanPlacement::fixed16(from.x), p1y = pixmanPlacement::fixed16(from.y);
  const std::int64_t dx = pixmanPlacement::fixed16(to.x) - p1x;
  const std::int64_t dy = pixmanPlacement::fixed16(to.y) - p1y;
  const std::int64_t l = dx * dx + dy * dy;
  if (l == 0) return false;
  const pixman_transform_t& m = space->transform;
  // Where the position hardly changes from the top row to the bottom, pixman
  // computes the top row once and repeats it.
  const double verticalChange = fill->height * double(pixman_fixed_1) * pixman_fixed_1 *
                                double(dx * m.matrix[0][1] + dy * m.matrix[1][1]) /
                                (m.matrix[2][2] * double(l));
  const bool repeatsTopRow = -1 < verticalChange && verticalChange < 1;
  std::vector<pixman_vector_t> rowStarts(static_cast<std::size_t>(fill->height));
  for (int row = 0; row < fill->height; ++row)
    if (!space->rowStart(repeatsTopRow ? 0 : row, rowStarts[std::size_t(row)])) return false;

  const std::shared_ptr<const Ramp> ramp = cachedRamp(first, last);
  const std::int64_t unitX = m.matrix[0][0], unitY = m.matrix[1][0];
  pixmanGradient::compositeRows(cr, *fill, ramp->opaque, [&](int row, std::uint32_t* out) {
    const pixman_vector_t& v = rowStarts[std::size_t(row)];
    const double inverseDenominator =
        pixman_fixed_1 * double(pixman_fixed_1) / (double(l) * double(v.vector[2]));
    const double v2 = v.vector[2] * (1. / pixman_fixed_1);
    const std::int64_t t = std::int64_t(
        double((dx * v.vector[0] + dy * v.vector[1]) - double(dx * p1x + dy * p1y) * v2) *
        inverseDenominator);
    const double increment = double(dx * unitX + dy * unitY) * inverseDenominator;
    for (int column = 0; column < fill->width; ++column) {
      const std::int64_t x = t + std::int64_t(increment * column);
      out[column] = x < 0                 ? ramp->before
                    : x >= pixman_fixed_1 ? ramp->beyond
                                          : ramp->between[std::size_t(x)];
    }
  });
  return true;
}

}  // namespace pictova
