#include "render/PixmanPlacement.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace pictova::pixmanPlacement {

namespace {

// Cairo's largest pixman coordinate.
constexpr double pixmanMaxInt = 32767;
// Cairo's fixed-point step, its tolerance for a scale of one.
constexpr double cairoFixedStep = 1.0 / 256;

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

// Whether the clip lets every pixel of a width x height image through
// whole: a path clip may cover the image's extents and still cut its
// corners, and pixels at its edge are composited through its coverage.
bool clipIsWholeImage(cairo_t* cr, int width, int height) {
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  cairo_restore(cr);
  const bool whole = list->status == CAIRO_STATUS_SUCCESS && list->num_rectangles == 1 &&
                     list->rectangles[0].x <= 0 && list->rectangles[0].y <= 0 &&
                     list->rectangles[0].x + list->rectangles[0].width >= width &&
                     list->rectangles[0].y + list->rectangles[0].height >= height;
  cairo_rectangle_list_destroy(list);
  return whole;
}

}  // namespace

std::int32_t fixed16(double d) {
  // Adding a magic number leaves the rounded value in the low word.
  const double shifted = d + 103079215104.0;  // 1.5 * 2^36
  std::uint64_t bits = 0;
  std::memcpy(&bits, &shifted, sizeof bits);
  return std::int32_t(std::uint32_t(bits));
}

std::optional<WholeImageFill> wholeImagePaint(cairo_t* cr) {
  // The arithmetic here is that of these library versions; with others
  // Cairo draws the pattern itself.
  if (cairo_version() / 100 != 116 || pixman_version() / 100 != 42) return std::nullopt;
  // Only the plain case: a whole image target, not rotated, under no clip
  // smaller than the target.
  cairo_surface_t* target = cairo_get_group_target(cr);
  if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
  const cairo_format_t format = cairo_image_surface_get_format(target);
  if (format != CAIRO_FORMAT_ARGB32 && format != CAIRO_FORMAT_RGB24) return std::nullopt;
  const int width = cairo_image_surface_get_width(target);
  const int height = cairo_image_surface_get_height(target);
  double offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;
  cairo_surface_get_device_offset(target, &offsetX, &offsetY);
  cairo_surface_get_device_scale(target, &scaleX, &scaleY);
  if (width < 1 || height < 1 || offsetX != 0 || offsetY != 0 || scaleX != 1 || scaleY != 1)
    return std::nullopt;
  cairo_matrix_t ctm;
  cairo_get_matrix(cr, &ctm);
  if (ctm.xy != 0 || ctm.yx != 0) return std::nullopt;
  if (!clipIsWholeImage(cr, width, height)) return std::nullopt;

  // The pattern's matrix is Cairo's inverse of the current transform, read
  // back exactly through unit distances.
  WholeImageFill fill{width, height, {}};
  double xx = 1, yx = 0, xy = 0, yy = 1, x0 = 0, y0 = 0;
  cairo_device_to_user_distance(cr, &xx, &yx);
  cairo_device_to_user_distance(cr, &xy, &yy);
  cairo_device_to_user(cr, &x0, &y0);
  cairo_matrix_init(&fill.patternMatrix, xx, yx, xy, yy, x0, y0);
  return fill;
}

std::optional<WholeImageFill> wholeImageFill(cairo_t* cr, const Rect& rect) {
  auto fill = wholeImagePaint(cr);
  if (!fill) return std::nullopt;
  // The rect must cover the target edge to edge.
  double left = 0, top = 0, right = 0, bottom = 0;
  if (!deviceBox(cr, rect.minX(), rect.minY(), rect.maxX(), rect.maxY(), left, top, right,
                 bottom) ||
      left != 0 || top != 0 || right != fill->width || bottom != fill->height)
    return std::nullopt;
  return fill;
}

bool SourceSpace::rowStart(int row, pixman_vector_t& start) const {
  start = {{pixman_int_to_fixed(x) + pixman_fixed_1 / 2,
            pixman_int_to_fixed(row + y) + pixman_fixed_1 / 2, pixman_fixed_1}};
  return pixman_transform_point_3d(&transform, &start) && start.vector[2] == pixman_fixed_1;
}

std::optional<SourceSpace> sourceSpace(const WholeImageFill& fill) {
  SourceSpace space;
  if (!pixmanTransform(fill.patternMatrix, fill.width / 2., fill.height / 2., space.transform,
                       space.x, space.y) ||
      space.transform.matrix[2][0] != 0)
    return std::nullopt;
  return space;
}

}  // namespace pictova::pixmanPlacement
