#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "render/PixelBufferPool.h"
#include "render/RenderedImage.h"

namespace pictova {
namespace {

bool allZero(const RenderedImage& image) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != (image.isOpaque() ? 0xFF000000u : 0u)) return false;
  return true;
}

std::optional<RenderedImage> filled(int width, int height, RenderedImage::Format format) {
  return RenderedImage::draw(width, height, format, [](cairo_t* cr) {
    cairo_set_source_rgba(cr, 0.9, 0.2, 0.4, 0.7);
    cairo_paint(cr);
  });
}

// A bitmap whose pixels come from a buffer an earlier, larger or smaller,
// bitmap used starts cleared like one of its own; the kept buffers go back to
// the system when the last retention ends.
TEST(PixelBufferPool, ReusedBuffersStartClearedAndGoBackWhenRetentionEnds) {
  const auto idleBefore = PixelBufferPool::idleBytes();
  {
    const PixelBufferPool::Retention retention;
    for (const auto& [width, height] :
         {std::pair{1024, 1024}, {700, 300}, {1300, 1300}, {512, 512}}) {
      for (const auto format :
           {RenderedImage::Format::transparent, RenderedImage::Format::opaque}) {
        ASSERT_TRUE(filled(width, height, format));
        const auto blank = RenderedImage::draw(width, height, format, [](cairo_t*) {});
        ASSERT_TRUE(blank);
        EXPECT_TRUE(allZero(*blank)) << width << " x " << height;
        EXPECT_EQ(blank->stride(),
                  cairo_format_stride_for_width(
                      blank->isOpaque() ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32, width));
      }
    }
    EXPECT_GE(PixelBufferPool::idleBytes(), std::size_t(1300) * 1300 * 4);
    // A lease is working memory from the same buffers.
    const PixelBufferPool::Lease lease(3 << 20);
    ASSERT_NE(lease.data(), nullptr);
    std::memset(lease.data(), 0xAB, 3 << 20);
  }
  EXPECT_EQ(PixelBufferPool::idleBytes(), idleBefore);
}

// Freed memory handed back mid-retention: the kept pages go, and the next
// buffers start cleared on fresh ones.
TEST(PixelBufferPool, IdlePagesGoBackOnRequestWhileARetentionLives) {
  const PixelBufferPool::Retention retention;
  const auto kept = filled(1024, 1024, RenderedImage::Format::transparent);
  ASSERT_TRUE(filled(1300, 1300, RenderedImage::Format::transparent));
  EXPECT_GE(PixelBufferPool::idleBytes(), std::size_t(1300) * 1300 * 4);
  PixelBufferPool::returnIdlePages();
  EXPECT_EQ(PixelBufferPool::idleBytes(), 0u);
  const auto blank =
      RenderedImage::draw(1300, 1300, RenderedImage::Format::transparent, [](cairo_t*) {});
  ASSERT_TRUE(blank);
  EXPECT_TRUE(allZero(*blank));
  // A buffer alive keeps its pages.
  EXPECT_FALSE(allZero(*kept));
}

// An edit of a large project on a large screen has some 1.5 GB of bitmaps
// alive at once (kept pictures, layer groups, its drawing): all of them come
// from the retention's buffers, none from fresh pages of the heap. Their
// pages are never touched here, so they cost only address space.
TEST(PixelBufferPool, ALargeScreensBitmapsAliveAtOnceAllComeFromTheRetention) {
  const PixelBufferPool::Retention retention;
  const auto idleBefore = PixelBufferPool::idleBytes();
  constexpr int width = 2432, height = 2176, count = 96;  // 2 GB
  std::vector<cairo_surface_t*> alive;
  for (int i = 0; i < count; ++i)
    alive.push_back(PixelBufferPool::createSurface(CAIRO_FORMAT_ARGB32, width, height,
                                                   PixelBufferPool::Contents::undefined));
  for (cairo_surface_t* surface : alive) cairo_surface_destroy(surface);
  EXPECT_GE(PixelBufferPool::idleBytes() - idleBefore, std::size_t(count) * width * height * 4);
}

// Outside a retention a freed buffer is not kept.
TEST(PixelBufferPool, KeepsNothingOutsideARetention) {
  ASSERT_TRUE(filled(1024, 1024, RenderedImage::Format::transparent));
  EXPECT_EQ(PixelBufferPool::idleBytes(), 0u);
}

}  // namespace
}  // namespace pictova
