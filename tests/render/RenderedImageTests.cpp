#include <gtest/gtest.h>

#include <optional>

#include "SameBytes.h"
#include "render/PixelBufferPool.h"
#include "render/RenderedImage.h"

namespace pictova {
namespace {

using testing::sameBytes;

// A canvas-sized image, large enough to come from the pixel pool, filled
// with `red` and a white square at (10, 20).
std::optional<RenderedImage> sample(double red) {
  return RenderedImage::draw(700, 500, RenderedImage::Format::transparent, [&](cairo_t* cr) {
    cairo_set_source_rgba(cr, red, 0.2, 0.4, 0.8);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, 10, 20, 30, 30);
    cairo_fill(cr);
  });
}

TEST(RenderedImage, APartSharesItsPixelsAndOutlivesTheWhole) {
  std::optional<RenderedImage> part;
  std::uint32_t corner = 0, inside = 0;
  {
    const auto whole = sample(0.5);
    ASSERT_TRUE(whole);
    corner = whole->pixel(5, 15);
    inside = whole->pixel(10, 20);
    part = whole->part(5, 15, 600, 400);
    ASSERT_TRUE(part);
    EXPECT_EQ(part->data(), whole->data() + 15 * whole->stride() + 5 * 4);
  }
  // The whole image is gone but for the part.
  EXPECT_EQ(part->width(), 600);
  EXPECT_EQ(part->height(), 400);
  EXPECT_EQ(part->pixel(0, 0), corner);
  EXPECT_EQ(part->pixel(5, 5), inside);
  EXPECT_EQ(part->pixel(599, 399), corner);

  const auto whole = sample(0.5);
  struct Box {
    int x, y, width, height;
  };
  for (const Box box : {Box{-1, 0, 10, 10}, Box{0, -1, 10, 10}, Box{0, 0, 0, 10}, Box{0, 0, 10, 0},
                        Box{691, 0, 10, 10}, Box{0, 491, 10, 10}})
    EXPECT_FALSE(whole->part(box.x, box.y, box.width, box.height))
        << box.x << ", " << box.y << ", " << box.width << " x " << box.height;
  EXPECT_TRUE(whole->part(690, 490, 10, 10));
}

// The copy's memory may come from the pool holding an earlier bitmap: every
// byte of it must be the source's, beneath what is drawn over it.
TEST(RenderedImage, ACopyDrawnOverHoldsTheSourceBeneathAndLeavesItAsItWas) {
  const PixelBufferPool::Retention retention;
  const auto source = sample(0.0);
  const auto before = sample(0.0);
  sample(1.0).reset();  // pages holding other pixels, for the copy to take
  const auto copy = source->drawnOver([](cairo_t*) {});
  EXPECT_NE(copy->data(), source->data());
  EXPECT_TRUE(sameBytes(copy, source));

  const auto drawn = source->drawnOver([](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_rectangle(cr, 100, 100, 10, 10);
    cairo_fill(cr);
  });
  ASSERT_TRUE(drawn);
  EXPECT_EQ(drawn->pixel(105, 105), 0xFF00FF00u);
  EXPECT_EQ(drawn->pixel(15, 25), source->pixel(15, 25));
  EXPECT_TRUE(sameBytes(source, before));
}

}  // namespace
}  // namespace pictova
