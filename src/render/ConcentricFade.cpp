#include <pixman.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "render/DrawingContext.h"

// Cairo hands a radial gradient to pixman, which works out every pixel with a
// square root and a float interpolation, and composites it. For the fade from
// a centre point this code computes the very same source pixels the way the
// two libraries do (Cairo 1.16's pattern-to-pixman conversion, pixman 0.42's
// radial scanline and gradient walker), but looks each pixel up among a few
// precomputed bands instead, then lets Cairo composite the result as before.
// The operations and their order are pixman's: this file is built without
// floating-point contraction.

namespace pictova {

namespace {

// Cairo's largest pixman coordinate, and the range it fits gradients into.
constexpr double pixmanMaxInt = 32767;
constexpr double gradientRange = 16383;
// Cairo's fixed-point step, its tolerance for a scale of one.
constexpr double cairoFixedStep = 1.0 / 256;

// Cairo's double to 16.16: rounded to nearest, ties to even, by adding a
// magic number and keeping the low word.
std::int32_t fixed16(double d) {
  const double shifted = d + 103079215104.0;  // 1.5 * 2^36
  std::uint64_t bits = 0;
  std::memcpy(&bits, &shifted, sizeof bits);
  return std::int32_t(std::uint32_t(bits));
}

std::uint16_t colorShort(double component) {
  return std::uint16_t(std::clamp(component, 0.0, 1.0) * 65535.0 + 0.5);
}

bool hasUnityScale(const cairo_matrix_t& m) {
  const double determinant = m.xx * m.yy - m.yx * m.xy;
  if (!(std::fabs(determinant * determinant - 1.0) < cairoFixedStep)) return false;
  return (std::fabs(m.xy) < cairoFixedStep && std::fabs(m.yx) < cairoFixedStep) ||
         (std::fabs(m.xx) < cairoFixedStep && std::fabs(m.yy) < cairoFixedStep);
}

// The pixman transform and source offset Cairo makes of a gradient's matrix
// (device to pattern space) for a composite whose extents centre on
// (xc, yc). False where Cairo would take another way (a bare translation)
// or fail.
bool pixmanTransform(const cairo_matrix_t& matrix, double xc, double yc,
                     pixman_transform_t& transform, int& offsetX, int& offsetY) {
  if (matrix.xx == 1 && matrix.yx == 0 && matrix.xy == 0 && matrix.yy == 1) return false;
  cairo_matrix_t m = matrix;
  cairo_matrix_translate(&m, 0, 0);
  offsetX = offsetY = 0;
  if (m.x0 != 0.0 || m.y0 != 0.0) {
    // Cairo splits the translation between the transform and the offset.
    double tx = m.x0, ty = m.y0;
    double norm = std::max(std::fabs(tx), std::fabs(ty));
    for (int i = -1; i < 2; i += 2) {
      for (int j = -1; j < 2; j += 2) {
        double den = (m.xx + i) * (m.yy + j) - m.xy * m.yx;
        if (std::fabs(den) < DBL_EPSILON) continue;
        double x = m.y0 * m.xy - m.x0 * (m.yy + j);
        double y = m.x0 * m.yx - m.y0 * (m.xx + i);
        den = 1 / den;
        x *= den;
        y *= den;
        const double newNorm = std::max(std::fabs(x), std::fabs(y));
        if (norm > newNorm) {
          norm = newNorm;
          tx = x;
          ty = y;
        }
      }
    }
    tx = std::floor(tx);
    ty = std::floor(ty);
    if (!(std::fabs(tx) <= pixmanMaxInt && std::fabs(ty) <= pixmanMaxInt)) return false;
    offsetX = int(-tx);
    offsetY = int(-ty);
    cairo_matrix_translate(&m, tx, ty);
  }

  transform = {{{fixed16(m.xx), fixed16(m.xy), fixed16(m.x0)},
                {fixed16(m.yx), fixed16(m.yy), fixed16(m.y0)},
                {0, 0, pixman_fixed_1}}};
  if (hasUnityScale(m)) return true;
  for (const double v : {m.xx, m.xy, m.x0, m.yx, m.yy, m.y0})
    if (!(std::fabs(v) <= pixmanMaxInt)) return false;
  cairo_matrix_t inverse = m;
  if (cairo_matrix_invert(&inverse) != CAIRO_STATUS_SUCCESS) return true;
  // Cairo pins the extents' centre so that pixman's rounded matrix agrees
  // with its own there.
  for (int iteration = 0; iteration < 5; ++iteration) {
    pixman_vector_t vector{{fixed16(xc), fixed16(yc), pixman_fixed_1}};
    if (!pixman_transform_point_3d(&transform, &vector)) return true;
    double x = pixman_fixed_to_double(vector.vector[0]);
    double y = pixman_fixed_to_double(vector.vector[1]);
    cairo_matrix_transform_point(&inverse, &x, &y);
    x -= xc;
    y -= yc;
    cairo_matrix_transform_distance(&m, &x, &y);
    const std::int32_t dx = fixed16(x), dy = fixed16(y);
    transform.matrix[0][2] -= dx;
    transform.matrix[1][2] -= dy;
    if (dx == 0 && dy == 0) break;
  }
  return true;
}

struct StopColor {
  std::uint16_t red, green, blue, alpha;
  bool operator==(const StopColor&) const = default;
};

// pixman's gradient walker for two stops at 0 and 1, padded: the premultiplied
// 8-bit pixel at position x (16.16, not negative).
std::uint32_t walkerPixel(std::int64_t x, const StopColor& inner, const StopColor& outer) {
  const bool beyond = x >= pixman_fixed_1;
  const StopColor& left = beyond ? outer : inner;
  const StopColor& right = outer;
  const float la = left.alpha * (1.0f / 257.0f), lr = left.red * (1.0f / 257.0f),
              lg = left.green * (1.0f / 257.0f), lb = left.blue * (1.0f / 257.0f);
  const float ra = right.alpha * (1.0f / 257.0f), rr = right.red * (1.0f / 257.0f),
              rg = right.green * (1.0f / 257.0f), rb = right.blue * (1.0f / 257.0f);
  float as = 0, ab, rs = 0, rbase, gs = 0, gbase, bs = 0, bbase;
  if (beyond) {
    ab = (la + ra) / 510.0f;
    rbase = (lr + rr) / 510.0f;
    gbase = (lg + rg) / 510.0f;
    bbase = (lb + rb) / 510.0f;
  } else {
    const float lx = 0 * (1.0f / 65536.0f), rx = pixman_fixed_1 * (1.0f / 65536.0f);
    const float wRec = 1.0f / (rx - lx);
    ab = (la * rx - ra * lx) * wRec * (1.0f / 255.0f);
    rbase = (lr * rx - rr * lx) * wRec * (1.0f / 255.0f);
    gbase = (lg * rx - rg * lx) * wRec * (1.0f / 255.0f);
    bbase = (lb * rx - rb * lx) * wRec * (1.0f / 255.0f);
    as = (ra - la) * wRec * (1.0f / 255.0f);
    rs = (rr - lr) * wRec * (1.0f / 255.0f);
    gs = (rg - lg) * wRec * (1.0f / 255.0f);
    bs = (rb - lb) * wRec * (1.0f / 255.0f);
  }
  const float y = float(x) * (1.0f / 65536.0f);
  const float a = 255.f * (as * y + ab);
  const float r = a * (rs * y + rbase);
  const float g = a * (gs * y + gbase);
  const float b = a * (bs * y + bbase);
  return ((std::uint32_t(a + .5f) << 24) & 0xff000000) |
         ((std::uint32_t(r + .5f) << 16) & 0x00ff0000) |
         ((std::uint32_t(g + .5f) << 8) & 0x0000ff00) | (std::uint32_t(b + .5f) & 0x000000ff);
}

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

// The device-space bounds of a user-space rectangle; false unless finite.
bool deviceBox(cairo_t* cr, double x1, double y1, double x2, double y2, double& left, double& top,
               double& right, double& bottom) {
  cairo_user_to_device(cr, &x1, &y1);
  cairo_user_to_device(cr, &x2, &y2);
  left = std::min(x1, x2);
  right = std::max(x1, x2);
  top = std::min(y1, y2);
  bottom = std::max(y1, y2);
  return std::isfinite(left) && std::isfinite(right) && std::isfinite(top) && std::isfinite(bottom);
}

}  // namespace

bool DrawingContext::paintConcentricFade(cairo_t* cr, const Rect& rect, Point center, double radius,
                                         const RGBAColor& color) {
  // The arithmetic above is that of these library versions; with others
  // Cairo draws the gradient itself.
  if (cairo_version() / 100 != 116 || pixman_version() / 100 != 42) return false;
  // Only the plain case: a whole image target filled edge to edge, not
  // rotated, under no clip smaller than the target.
  cairo_surface_t* target = cairo_get_group_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  const cairo_format_t format = cairo_image_surface_get_format(target);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return false;
  const int width = cairo_image_surface_get_width(target);
  const int height = cairo_image_surface_get_height(target);
  double offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;
  cairo_surface_get_device_offset(target, &offsetX, &offsetY);
  cairo_surface_get_device_scale(target, &scaleX, &scaleY);
  if (width < 1 || height < 1 || offsetX != 0 || offsetY != 0 || scaleX != 1 || scaleY != 1)
    return false;
  cairo_matrix_t ctm;
  cairo_get_matrix(cr, &ctm);
  if (ctm.xy != 0 || ctm.yx != 0) return false;
  double left = 0, top = 0, right = 0, bottom = 0;
  if (!deviceBox(cr, rect.minX(), rect.minY(), rect.maxX(), rect.maxY(), left, top, right,
                 bottom) ||
      left != 0 || top != 0 || right != width || bottom != height)
    return false;
  double clipX1 = 0, clipY1 = 0, clipX2 = 0, clipY2 = 0;
  cairo_clip_extents(cr, &clipX1, &clipY1, &clipX2, &clipY2);
  if (!deviceBox(cr, clipX1, clipY1, clipX2, clipY2, left, top, right, bottom) || left > 0 ||
      top > 0 || right < width || bottom < height)
    return false;

  // The pattern's matrix is Cairo's inverse of the current transform, read
  // back exactly through unit distances.
  cairo_matrix_t matrix;
  double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;
  cairo_device_to_user_distance(cr, &xx, &yx);
  cairo_device_to_user_distance(cr, &xy, &yy);
  cairo_device_to_user(cr, &x0, &y0);
  cairo_matrix_init(&matrix, xx, yx, xy, yy, x0, y0);

  const double dimension = std::max({std::fabs(center.x), std::fabs(center.y), std::fabs(radius)});
  if (!(dimension <= gradientRange)) return false;
  const std::int32_t centerX = fixed16(center.x), centerY = fixed16(center.y);
  const std::int32_t outerRadius = fixed16(std::fabs(radius));
  const StopColor inner{colorShort(color.red), colorShort(color.green), colorShort(color.blue),
                        colorShort(color.alpha)};
  const StopColor outer{inner.red, inner.green, inner.blue, 0};
  // Cairo skips a clear fade, and a zero radius takes pixman's other way.
  if (outerRadius <= 0 || inner.alpha <= 0x00ff) return false;

  pixman_transform_t transform;
  int sourceX = 0, sourceY = 0;
  if (!pixmanTransform(matrix, width / 2., height / 2., transform, sourceX, sourceY)) return false;
  if (transform.matrix[2][0] != 0) return false;
  // pixman's scanline origin, the centre of each row's first pixel.
  std::vector<pixman_vector_t> rowStarts(static_cast<std::size_t>(height));
  for (int row = 0; row < height; ++row) {
    pixman_vector_t& v = rowStarts[std::size_t(row)];
    v = {{pixman_int_to_fixed(sourceX) + pixman_fixed_1 / 2,
          pixman_int_to_fixed(row + sourceY) + pixman_fixed_1 / 2, pixman_fixed_1}};
    if (!pixman_transform_point_3d(&transform, &v) || v.vector[2] != pixman_fixed_1) return false;
  }

  const Bands bands = cachedBands(outerRadius, inner, outer);
  const std::int64_t unitX = transform.matrix[0][0], unitY = transform.matrix[1][0];
  const std::int64_t ddc = 2 * (unitX * unitX + unitY * unitY);
  const std::size_t lastBand = bands.start.size() - 1;
  auto fillRow = [&](int row, std::uint32_t* out) {
    const pixman_vector_t& v = rowStarts[std::size_t(row)];
    const std::int64_t pdx = std::int64_t(v.vector[0]) - centerX;
    const std::int64_t pdy = std::int64_t(v.vector[1]) - centerY;
    std::int64_t c = pdx * pdx + pdy * pdy;
    std::int64_t dc = (2 * pdx + unitX) * unitX + (2 * pdy + unitY) * unitY;
    std::size_t band = std::size_t(std::upper_bound(bands.start.begin(), bands.start.end(), c) -
                                   bands.start.begin() - 1);
    for (int column = 0; column < width; ++column) {
      while (band < lastBand && c >= bands.start[band + 1]) ++band;
      while (c < bands.start[band]) --band;
      out[column] = bands.pixel[band];
      c += dc;
      dc += ddc;
    }
  };

  // A few rows at a time, each band composited by Cairo as the gradient
  // was: a bitmap of the whole fade would cost more in fresh pages than the
  // fade itself.
  constexpr int stripRows = 32;
  thread_local std::vector<std::uint32_t> strip;
  strip.resize(std::size_t(width) * stripRows);
  const int stride = width * 4;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  for (int top = 0; top < height; top += stripRows) {
    const int rows = std::min(stripRows, height - top);
    for (int row = 0; row < rows; ++row)
      fillRow(top + row, strip.data() + std::size_t(row) * width);
    cairo_surface_t* fade = cairo_image_surface_create_for_data(
        reinterpret_cast<unsigned char*>(strip.data()), CAIRO_FORMAT_ARGB32, width, rows, stride);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, top, width, rows);
    cairo_clip(cr);
    cairo_set_source_surface(cr, fade, 0, top);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_finish(fade);
    cairo_surface_destroy(fade);
  }
  cairo_restore(cr);
  return true;
}

}  // namespace pictova
