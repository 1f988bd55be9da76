#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <functional>
#include <optional>
#include <vector>

#include "render/PixelBufferPool.h"
#include "render/PooledGroup.h"

namespace pictova {
namespace {

// Large enough for the pool's own memory; drawn in units of 96ths.
constexpr int side = 320;
constexpr double unit = side / 96.0;

ClipStep clipStep(const cairo_matrix_t& matrix, std::variant<Path, Rect> shape) {
  return {matrix, std::move(shape)};
}

cairo_matrix_t identity() {
  cairo_matrix_t m;
  cairo_matrix_init_identity(&m);
  return m;
}

cairo_matrix_t inUnits() {
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, unit, unit);
  return m;
}

cairo_matrix_t rotatedAbout(double cx, double cy, double radians) {
  cairo_matrix_t m = inUnits();
  cairo_matrix_translate(&m, cx, cy);
  cairo_matrix_rotate(&m, radians);
  cairo_matrix_translate(&m, -cx, -cy);
  return m;
}

// Soft-edged drawing that shows any shift, scale or clip difference: a
// translucent rotated square over an ellipse, both anti-aliased.
void drawContent(cairo_t* cr) {
  cairo_set_source_rgba(cr, 0.9, 0.3, 0.1, 0.8);
  cairo_save(cr);
  cairo_translate(cr, 50.3, 44.7);
  cairo_scale(cr, 37.1, 23.9);
  cairo_arc(cr, 0, 0, 1, 0, 6.283185307179586);
  cairo_restore(cr);
  cairo_fill(cr);
  cairo_save(cr);
  cairo_translate(cr, 40.5, 52.25);
  cairo_rotate(cr, 0.37);
  cairo_rectangle(cr, -21.3, -17.6, 42.6, 35.2);
  cairo_restore(cr);
  cairo_set_source_rgba(cr, 0.1, 0.4, 0.95, 0.6);
  cairo_fill(cr);
}

struct Case {
  const char* label;
  std::vector<ClipStep> clips;  // set before the outer group; boxes in pixels
  bool nested;                  // a second group inside, with a clip of its own
  cairo_matrix_t transform;     // current while the groups begin
  double offset;                // the target's device offset
};

// Draws the case through Cairo's groups or through PooledGroup; both paint
// the group back with alpha, as a layer with opacity does.
std::vector<std::uint8_t> drawn(const Case& c, bool pooled) {
  cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
  cairo_surface_set_device_offset(target, c.offset, -c.offset);
  cairo_t* cr = cairo_create(target);
  cairo_set_source_rgb(cr, 0.2, 0.7, 0.3);
  cairo_paint_with_alpha(cr, 0.5);
  for (const auto& step : c.clips) step.applyTo(cr);
  cairo_set_matrix(cr, &c.transform);

  const ClipStep inner = clipStep(rotatedAbout(48, 48, 0.5), Path::rect({20.5, 18.25, 55, 41.5}));
  std::function<void(cairo_t*, std::vector<ClipStep>, int)> layer =
      [&](cairo_t* parent, std::vector<ClipStep> clips, int depth) {
        std::optional<PooledGroup> group;
        cairo_t* drawing = parent;
        if (pooled) {
          group.emplace(parent, clips);
          drawing = group->context();
        } else {
          cairo_push_group(parent);
        }
        drawContent(drawing);
        if (depth == 0 && c.nested) {
          cairo_matrix_t kept;
          cairo_get_matrix(drawing, &kept);
          inner.applyTo(drawing);
          cairo_set_matrix(drawing, &kept);
          clips.push_back(inner);
          layer(drawing, clips, 1);
        }
        cairo_pattern_t* pattern = pooled ? group->end() : cairo_pop_group(parent);
        cairo_set_source(parent, pattern);
        cairo_pattern_destroy(pattern);
        cairo_paint_with_alpha(parent, depth == 0 ? 0.7 : 0.9);
      };
  layer(cr, c.clips, 0);

  cairo_surface_flush(target);
  const auto* data = cairo_image_surface_get_data(target);
  std::vector<std::uint8_t> bytes(data, data + cairo_image_surface_get_stride(target) * side);
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS) << c.label;
  cairo_destroy(cr);
  cairo_surface_destroy(target);
  return bytes;
}

// A pooled group composites to the byte what Cairo's own group does: its
// size and place follow the clip, the clip is set again inside, nested
// groups sit where they belong, and the first drawing on the clear group is
// composited by the same arithmetic.
TEST(PooledGroup, CompositesTheBytesOfCairosOwnGroup) {
  Path ellipse;
  ellipse.addEllipse({12.3, 9.7, 70.2, 61.9});
  const std::vector<Case> cases{
      {"no clip", {}, false, inUnits(), 0},
      {"whole-pixel box", {clipStep(identity(), Rect{57, 37, 177, 200})}, false, inUnits(), 0},
      {"soft path clip under a rotation",
       {clipStep(rotatedAbout(48, 48, 0.3), ellipse)},
       false,
       inUnits(),
       0},
      {"box and path, nested group, transformed",
       {clipStep(identity(), Rect{27, 20, 266, 257}), clipStep(inUnits(), ellipse)},
       true,
       rotatedAbout(50, 40, -0.2),
       0},
      {"target with a device offset",
       {clipStep(identity(), Rect{33, 40, 200, 213}), clipStep(inUnits(), ellipse)},
       true,
       inUnits(),
       -23},
      {"everything clipped", {clipStep(identity(), Rect{100, 100, 0, 0})}, true, inUnits(), 0},
  };
  for (const bool retained : {false, true}) {
    std::optional<PixelBufferPool::Retention> retention;
    if (retained) retention.emplace();
    for (const auto& c : cases)
      EXPECT_EQ(drawn(c, true), drawn(c, false)) << c.label << (retained ? ", pooled" : "");
  }
}

}  // namespace
}  // namespace pictova
