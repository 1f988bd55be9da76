#include "render/PooledGroup.h"

#include <algorithm>
#include <cmath>

#include "render/PixelBufferPool.h"

namespace pictova {

namespace {

// The whole pixels of parent's target that its clip lets through, in the
// target's pixel coordinates (the target's device offset added back): the
// size of Cairo's group.
cairo_rectangle_int_t groupExtents(cairo_t* parent, double offsetX, double offsetY) {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  cairo_save(parent);
  cairo_identity_matrix(parent);
  // Already cut down to the target; whole pixels less the device offset.
  cairo_clip_extents(parent, &x1, &y1, &x2, &y2);
  cairo_restore(parent);
  const int left = int(std::lround(x1 + offsetX)), top = int(std::lround(y1 + offsetY));
  return {left, top, std::max(0, int(std::lround(x2 + offsetX)) - left),
          std::max(0, int(std::lround(y2 + offsetY)) - top)};
}

}  // namespace

PooledGroup::PooledGroup(cairo_t* parent, std::span<const ClipStep> clips) : parent_(parent) {
  cairo_surface_t* target = cairo_get_group_target(parent);
  double offsetX = 0, offsetY = 0, scaleX = 1, scaleY = 1;
  cairo_surface_get_device_offset(target, &offsetX, &offsetY);
  cairo_surface_get_device_scale(target, &scaleX, &scaleY);
  const cairo_rectangle_int_t extents = groupExtents(parent, offsetX, offsetY);
  // Cleared below, so the pool need not clear it first.
  surface_ = PixelBufferPool::createSurface(CAIRO_FORMAT_ARGB32, extents.width, extents.height,
                                            PixelBufferPool::Contents::undefined);
  cairo_surface_set_device_offset(surface_, offsetX - extents.x, offsetY - extents.y);
  cairo_surface_set_device_scale(surface_, scaleX, scaleY);
  cr_ = cairo_create(surface_);
  // Cleared by a paint, as Cairo clears its own: Cairo then knows the
  // bitmap is clear, and composites the first drawing on it by the same
  // arithmetic as on a group of its own.
  cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  for (const ClipStep& step : clips) step.applyTo(cr_);
  cairo_matrix_t matrix;
  cairo_get_matrix(parent, &matrix);
  cairo_set_matrix(cr_, &matrix);
}

PooledGroup::~PooledGroup() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

cairo_pattern_t* PooledGroup::end() {
  cairo_surface_flush(surface_);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface_);
  cairo_matrix_t matrix;
  cairo_get_matrix(parent_, &matrix);
  cairo_pattern_set_matrix(pattern, &matrix);
  return pattern;
}

}  // namespace pictova
