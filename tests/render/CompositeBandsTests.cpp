/*
 * Checks that compositing a group in bands across threads gives the same bytes as a single cairo
 * paint. Each case draws the same canvas and group twice, once offering the work to paintInBands
 * and once painting directly, and compares the two results. The cases also pin down which clips
 * are taken and which are refused, since a refusal falls back to the single paint and would
 * otherwise go unnoticed.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <functional>
#include <string>

#include "render/CompositeBands.h"
#include "render/LayerGroupThreads.h"
#include "render/RenderedImage.h"
#include "render/SameBytes.h"

namespace pictova {
namespace {

constexpr int side = 600;

// A canvas and a group with soft edges and every alpha, as a render's are.
RenderedImage gradientCanvas(int size, double turn) {
  return *RenderedImage::draw(size, size, RenderedImage::Format::transparent, [&](cairo_t* cr) {
    cairo_pattern_t* ramp = cairo_pattern_create_linear(0, 0, size * turn, size);
    cairo_pattern_add_color_stop_rgba(ramp, 0, 0.9, 0.2, 0.1, 0.1);
    cairo_pattern_add_color_stop_rgba(ramp, 0.5, 0.1, 0.8, 0.3, 1);
    cairo_pattern_add_color_stop_rgba(ramp, 1, 0.2, 0.3, 0.9, 0.6);
    cairo_set_source(cr, ramp);
    // The angle runs to 6.3, just past a full turn of 6.283, so the circle closes. Its edge stays
    // inside the canvas, from 0.02 to 0.98 of the size.
    cairo_arc(cr, size * 0.45, size * 0.55, size * 0.43, 0, 6.3);
    cairo_fill(cr);
    cairo_pattern_destroy(ramp);
  });
}

// One composite to compare. The last two fields have defaults, so a case that is expected to be
// banded can leave them out.
struct Case {
  std::string name;
  double alpha;
  cairo_operator_t op;
  std::function<void(cairo_t*)> clip;     // under the identity transform
  std::function<void(cairo_t*)> place;    // the transform the group is composited under
  cairo_filter_t filter = CAIRO_FILTER_GOOD;
  bool banded = true;                     // whether paintInBands takes it
};

// The canvas after compositing the group by one paint, or in bands.
std::optional<RenderedImage> composite(const Case& c, bool inBands, bool& banded) {
  const RenderedImage group = gradientCanvas(400, 0.3);
  return RenderedImage::draw(side, side, RenderedImage::Format::transparent, [&](cairo_t* cr) {
    cairo_set_source_surface(cr, gradientCanvas(side, 1.7).surface(), 0, 0);
    cairo_paint(cr);
    // The clip is set before the transform, so its coordinates are canvas pixels whatever the
    // placement.
    c.clip(cr);
    c.place(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(group.surface());
    cairo_matrix_t placed;
    cairo_get_matrix(cr, &placed);
    // The matrix takes user space to group pixels, so it cancels the current transform. With a
    // translation of (40, 60), user point (0, 0) lies on canvas pixel (40, 60) and reads group
    // pixel (40, 60).
    cairo_pattern_set_matrix(pattern, &placed);  // as a group ended under this transform
    cairo_pattern_set_filter(pattern, c.filter);
    cairo_set_operator(cr, c.op);
    // When paintInBands returns false the whole paint follows, so the bytes match just when the
    // refused call has left the canvas unpainted.
    banded = inBands && paintInBands(cr, pattern, c.alpha);
    if (!banded) {
      cairo_set_source(cr, pattern);
      cairo_paint_with_alpha(cr, c.alpha);
    }
    cairo_pattern_destroy(pattern);
  });
}

TEST(CompositeBands, PaintsTheBytesOfOnePaint) {
  auto box = [](double x, double y, double w, double h) {
    // Captured by value, because the returned function outlives the parameters.
    return [=](cairo_t* cr) {
      cairo_rectangle(cr, x, y, w, h);
      cairo_clip(cr);
    };
  };
  auto at = [](double x, double y) { return [=](cairo_t* cr) { cairo_translate(cr, x, y); }; };
  const Case cases[] = {
      {"a box, over", 1, CAIRO_OPERATOR_OVER, box(20, 30, 500, 540), at(40, 60)},
      {"faded, multiply", 0.55, CAIRO_OPERATOR_MULTIPLY, box(0, 0, side, side), at(90, 10)},
      {"two boxes",
       0.8,
       CAIRO_OPERATOR_OVER,
       [](cairo_t* cr) {
         // One path of two rectangles, which leaves a gap from x = 300 to 350 that bands must not
         // paint.
         cairo_rectangle(cr, 0, 0, 300, 600);
         cairo_rectangle(cr, 350, 100, 250, 400);
         cairo_clip(cr);
       },
       at(30, 30)},
      {"scaled and turned, sampled",
       0.9,
       CAIRO_OPERATOR_SOFT_LIGHT,
       box(0, 0, side, side),
       [](cairo_t* cr) {
         cairo_translate(cr, 100, 50);
         cairo_rotate(cr, 0.05);
         cairo_scale(cr, 1.3, 1.1);
       },
       CAIRO_FILTER_BILINEAR},
      {"a clip between pixels", 1, CAIRO_OPERATOR_OVER, box(10.5, 0, 500, 600), at(0, 0),
       CAIRO_FILTER_GOOD, false},
      {"a round clip",
       1,
       CAIRO_OPERATOR_OVER,
       [](cairo_t* cr) {
         cairo_arc(cr, 300, 300, 280, 0, 6.3);
         cairo_clip(cr);
       },
       at(0, 0), CAIRO_FILTER_GOOD, false},
      {"too small to share", 1, CAIRO_OPERATOR_OVER, box(0, 0, 100, 100), at(0, 0),
       CAIRO_FILTER_GOOD, false},
  };
  // One core: no threads to share with.
  const bool threads = LayerGroupThreads::compositeBands().count() > 0;
  // Without worker threads every case is expected to be refused, and the byte comparison still
  // applies.
  for (const Case& c : cases) {
    bool banded = false, unused = false;
    const auto inBands = composite(c, true, banded);
    EXPECT_EQ(banded, c.banded && threads) << c.name;
    EXPECT_TRUE(testing::sameBytes(inBands, composite(c, false, unused))) << c.name;
  }
}

}  // namespace
}  // namespace pictova
