/*
 * Splits one cairo paint into bands of rows drawn on several threads. paintInBands checks that
 * target, source and clip can be reproduced, copies all the paint depends on into a Paint, and
 * lets each band build its own context from that. The caller's context is used only before the
 * bands start. Since bands write the target's memory directly, the target is flushed before and
 * marked dirty after.
 */
#include "render/CompositeBands.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "render/LayerGroupThreads.h"

namespace pictova {

namespace {

// Fewer pixels than this in a band cost more to hand over than to paint.
constexpr std::int64_t smallestBand = 64 * 1024;

// Right and bottom are exclusive, so the width is right - left.
struct PixelBox {
  int left, top, right, bottom;  // in the target's pixels
};

// An image surface's pixels, seen as a surface of their own: Cairo keeps
// per-surface state while it reads or writes one, so each thread takes a
// view of its own.
struct ImageView {
  unsigned char* data;
  cairo_format_t format;
  int width, height, stride;
  double offsetX, offsetY;

  static std::optional<ImageView> of(cairo_surface_t* surface) {
    if (cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
    double scaleX = 1, scaleY = 1;
    cairo_surface_get_device_scale(surface, &scaleX, &scaleY);
    // rows() carries over the device offset but no scale, so a scaled surface is refused.
    if (scaleX != 1 || scaleY != 1) return std::nullopt;
    ImageView view{cairo_image_surface_get_data(surface),
                   cairo_image_surface_get_format(surface),
                   cairo_image_surface_get_width(surface),
                   cairo_image_surface_get_height(surface),
                   cairo_image_surface_get_stride(surface),
                   0,
                   0};
    if (!view.data) return std::nullopt;
    cairo_surface_get_device_offset(surface, &view.offsetX, &view.offsetY);
    return view;
  }

  // Rows [top, bottom) as a surface whose user space is this one's.
  cairo_surface_t* rows(int top, int bottom) const {
    // Borrows the pixels without copying: they must outlive the surface, which the caller
    // destroys.
    cairo_surface_t* surface = cairo_image_surface_create_for_data(
        data + std::size_t(top) * std::size_t(stride), format, width, bottom - top, stride);
    // Row top becomes row 0 of the view. With offsetY 0 and top 100, user y 100 still lands on the
    // same pixel.
    cairo_surface_set_device_offset(surface, offsetX, offsetY - top);
    return surface;
  }
};

// cr's clip as boxes of whole target pixels within the target; nothing when
// it is not made of such boxes.
std::optional<std::vector<PixelBox>> clipBoxes(cairo_t* cr, const ImageView& target) {
  cairo_matrix_t matrix;
  cairo_get_matrix(cr, &matrix);
  // Cairo returns the list in user space; under the identity matrix that differs from target
  // pixels by the device offset alone, added below.
  cairo_identity_matrix(cr);
  cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
  cairo_set_matrix(cr, &matrix);
  std::optional<std::vector<PixelBox>> boxes;
  if (list->status == CAIRO_STATUS_SUCCESS) {
    boxes.emplace();
    for (int i = 0; i < list->num_rectangles; ++i) {
      const cairo_rectangle_t& r = list->rectangles[i];
      const double left = r.x + target.offsetX, top = r.y + target.offsetY;
      const double right = left + r.width, bottom = top + r.height;
      // An edge at 10.5, say, covers pixels partly, which a whole-pixel box cannot express.
      if (left != std::floor(left) || top != std::floor(top) || right != std::floor(right) ||
          bottom != std::floor(bottom)) {
        boxes.reset();
        break;
      }
      // Limited to the target while still doubles, so that far-off edges fit an int.
      const PixelBox box{int(std::max(left, 0.0)), int(std::max(top, 0.0)),
                         int(std::min(right, double(target.width))),
                         int(std::min(bottom, double(target.height)))};
      if (box.right > box.left && box.bottom > box.top) boxes->push_back(box);
    }
  }
  cairo_rectangle_list_destroy(list);
  return boxes;
}

struct Paint {
  ImageView target, source;
  std::vector<PixelBox> clip;
  cairo_matrix_t transform, sourceMatrix;
  cairo_operator_t op;
  cairo_filter_t filter;
  cairo_extend_t extend;
  double alpha;

  // The paint on the target's rows [top, bottom).
  void band(int top, int bottom) const {
    cairo_surface_t* rows = target.rows(top, bottom);
    cairo_t* cr = cairo_create(rows);
    // The new context still has the identity matrix, so only the device offset is taken off: pixel
    // 30 with offsetX 10 is user x 20.
    for (const PixelBox& box : clip) {
      const int boxTop = std::max(box.top, top), boxBottom = std::min(box.bottom, bottom);
      if (boxBottom > boxTop)
        cairo_rectangle(cr, box.left - target.offsetX, boxTop - target.offsetY,
                        box.right - box.left, boxBottom - boxTop);
    }
    // If no box meets this band the path is empty, and the clip then shuts out everything.
    cairo_clip(cr);
    // Comes after the clip, whose boxes it would otherwise move, and before cairo_set_source,
    // which ties the pattern to the transform current then.
    cairo_set_matrix(cr, &transform);
    cairo_set_operator(cr, op);
    // The whole source, because the transforms may map a band to any of its rows.
    cairo_surface_t* pixels = source.rows(0, source.height);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(pixels);
    cairo_pattern_set_matrix(pattern, &sourceMatrix);
    cairo_pattern_set_filter(pattern, filter);
    cairo_pattern_set_extend(pattern, extend);
    cairo_set_source(cr, pattern);
    cairo_paint_with_alpha(cr, alpha);
    cairo_pattern_destroy(pattern);
    cairo_surface_destroy(pixels);
    cairo_destroy(cr);
    cairo_surface_flush(rows);
    cairo_surface_destroy(rows);
  }
};

}  // namespace

bool paintInBands(cairo_t* cr, cairo_pattern_t* source, double alpha) {
  LayerGroupThreads& threads = LayerGroupThreads::compositeBands();
  cairo_surface_t* targetSurface = cairo_get_target(cr);
  cairo_surface_t* sourceSurface = nullptr;
  // While a group is open, painting goes to the group's surface and not to the target.
  if (threads.count() == 0 || cairo_get_group_target(cr) != targetSurface ||
      cairo_pattern_get_type(source) != CAIRO_PATTERN_TYPE_SURFACE ||
      cairo_pattern_get_surface(source, &sourceSurface) != CAIRO_STATUS_SUCCESS)
    return false;
  auto target = ImageView::of(targetSurface);
  auto sourceView = ImageView::of(sourceSurface);
  if (!target || !sourceView) return false;
  auto clip = clipBoxes(cr, *target);
  if (!clip || clip->empty()) return false;

  // Starts inverted, so that the loop shrinks it to the rows the clip touches.
  int top = target->height, bottom = 0;
  std::int64_t area = 0;
  for (const PixelBox& box : *clip) {
    top = std::min(top, box.top);
    bottom = std::max(bottom, box.bottom);
    area += std::int64_t(box.right - box.left) * (box.bottom - box.top);
  }
  // No more bands than rows, so none is empty; with fewer than two, the painting is left to the
  // caller.
  const int bands = std::min(threads.partsWorth(area, smallestBand), bottom - top);
  if (bands < 2) return false;

  Paint paint{*target, *sourceView, std::move(*clip), {}, {}, cairo_get_operator(cr),
              cairo_pattern_get_filter(source), cairo_pattern_get_extend(source), alpha};
  cairo_get_matrix(cr, &paint.transform);
  cairo_pattern_get_matrix(source, &paint.sourceMatrix);
  // Drawing still pending in cairo must reach the memory before the bands read and write it.
  cairo_surface_flush(targetSurface);
  cairo_surface_flush(sourceSurface);
  // The shared range counts from 0: with top 40, its rows 0 to 30 are target rows 40 to 70.
  threads.shareRange(bottom - top, bands,
                     [&](int, int from, int to) { paint.band(top + from, top + to); });
  cairo_surface_mark_dirty(targetSurface);
  return true;
}

}  // namespace pictova
