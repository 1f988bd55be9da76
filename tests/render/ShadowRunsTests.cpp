#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "render/AlphaPlane.h"
#include "render/RenderedImage.h"
#include "render/ShadowRuns.h"

namespace pictova {
namespace {

// A group as a layer leaves it: an opaque disc with a soft translucent rim
// and a translucent square beside it, on clear pixels.
RenderedImage group() {
  return *RenderedImage::draw(300, 200, RenderedImage::Format::transparent, [](cairo_t* cr) {
    cairo_arc(cr, 110, 100, 70, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.2, 0.5, 0.9, 1);
    cairo_fill(cr);
    cairo_set_line_width(cr, 6);
    cairo_arc(cr, 110, 100, 73, 0, 2 * M_PI);
    cairo_set_source_rgba(cr, 0.9, 0.9, 0.9, 0.4);
    cairo_stroke(cr);
    cairo_rectangle(cr, 200, 40, 60, 90);
    cairo_set_source_rgba(cr, 1, 0.3, 0.1, 0.6);
    cairo_fill(cr);
  });
}

// The same bytes in a surface of its own, to draw on.
cairo_surface_t* copyOf(const RenderedImage& image) {
  cairo_surface_t* copy =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width(), image.height());
  cairo_t* cr = cairo_create(copy);
  cairo_set_source_surface(cr, image.surface(), 0, 0);
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(cr);
  cairo_destroy(cr);
  cairo_surface_flush(copy);
  return copy;
}

TEST(ShadowRuns, LeavingOutThePixelsUnderTheOpaqueCasterChangesNoByte) {
  const RenderedImage drawn = group();
  const AlphaPlane caster = AlphaPlane::coverage(drawn.surface());
  ASSERT_FALSE(caster.box.isEmpty());
  struct Cast {
    int dx, dy;
    double sigma;
  };
  for (const Cast& c : {Cast{0, 8, 6}, Cast{-20, -5, 1}, Cast{0, 0, 12}, Cast{40, 30, 0}}) {
    SCOPED_TRACE(c.dx);
    cairo_surface_t* kept = copyOf(drawn);
    cairo_surface_t* whole = copyOf(drawn);
    const AlphaPlane cast = caster.shadow(c.dx, c.dy, c.sigma, AlphaPlane::bounds(kept));
    // Made for an empty caster, the runs hold every pixel with coverage: the
    // whole shadow, as a plane drawn pixel by pixel would give it.
    const ShadowRuns runs = ShadowRuns::of(cast, caster);
    const ShadowRuns all = ShadowRuns::of(cast, AlphaPlane{});
    EXPECT_LT(runs.bytes(), all.bytes());
    runs.drawUnder(kept, {0.1, 0.1, 0.3, 0.7});
    all.drawUnder(whole, {0.1, 0.1, 0.3, 0.7});
    const int stride = cairo_image_surface_get_stride(kept);
    EXPECT_EQ(std::memcmp(cairo_image_surface_get_data(kept), cairo_image_surface_get_data(whole),
                          std::size_t(stride) * drawn.height()),
              0);
    cairo_surface_destroy(kept);
    cairo_surface_destroy(whole);
  }
}

// Runs are made and drawn in parts at once: any number of parts gives the
// same runs, and the same bytes drawn.
TEST(ShadowRuns, PartsMakeAndDrawTheSameRunsAsOne) {
  const RenderedImage drawn = group();
  const AlphaPlane caster = AlphaPlane::coverage(drawn.surface());
  const AlphaPlane cast = caster.shadow(6, 10, 8, AlphaPlane::bounds(drawn.surface()));
  const ShadowRuns one = ShadowRuns::of(cast, caster, 1);
  ASSERT_GT(one.runs.size(), 10u);
  cairo_surface_t* expected = copyOf(drawn);
  one.drawUnder(expected, {0.1, 0.1, 0.3, 0.7}, 1);
  const int stride = cairo_image_surface_get_stride(expected);
  for (const int parts : {2, 3, 7, 500}) {
    SCOPED_TRACE(parts);
    const ShadowRuns split = ShadowRuns::of(cast, caster, parts);
    EXPECT_EQ(split.values, one.values);
    ASSERT_EQ(split.runs.size(), one.runs.size());
    for (std::size_t i = 0; i < one.runs.size(); ++i) {
      const ShadowRuns::Run &a = split.runs[i], &b = one.runs[i];
      EXPECT_TRUE(a.x == b.x && a.y == b.y && a.length == b.length && a.offset == b.offset) << i;
    }
    cairo_surface_t* surface = copyOf(drawn);
    one.drawUnder(surface, {0.1, 0.1, 0.3, 0.7}, parts);
    EXPECT_EQ(
        std::memcmp(cairo_image_surface_get_data(surface), cairo_image_surface_get_data(expected),
                    std::size_t(stride) * drawn.height()),
        0);
    cairo_surface_destroy(surface);
  }
  cairo_surface_destroy(expected);
}

// A large group's coverage, read in parts at once: every pixel's alpha
// within the box of those that have any.
// Wider than the pieces its hash is read from the surface in.
TEST(AlphaPlane, CoverageOfALargeGroupHoldsEveryPixelsAlphaAndHashesAsItsValues) {
  const RenderedImage drawn =
      *RenderedImage::draw(1500, 900, RenderedImage::Format::transparent, [](cairo_t* cr) {
        cairo_arc(cr, 700, 450, 400, 0, 2 * M_PI);
        cairo_set_source_rgba(cr, 0.2, 0.5, 0.9, 0.8);
        cairo_fill(cr);
        cairo_rectangle(cr, 1300, 20, 150, 30);
        cairo_set_source_rgba(cr, 1, 0.3, 0.1, 0.3);
        cairo_fill(cr);
      });
  const AlphaPlane plane = AlphaPlane::coverage(drawn.surface());
  EXPECT_EQ(plane.box.x, 300);
  EXPECT_EQ(plane.box.y, 20);
  EXPECT_EQ(plane.box.x + plane.box.width, 1450);
  EXPECT_EQ(plane.box.y + plane.box.height, 850);
  for (int y = 0; y < plane.box.height; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(
        drawn.data() + std::ptrdiff_t(plane.box.y + y) * drawn.stride());
    for (int x = 0; x < plane.box.width; ++x)
      ASSERT_EQ(plane.values[std::size_t(y) * plane.box.width + x], row[plane.box.x + x] >> 24)
          << x << "," << y;
  }
  EXPECT_EQ(AlphaPlane::hashOver(drawn.surface(), plane.box), PixelHash::of(plane.values));
}

}  // namespace
}  // namespace pictova
