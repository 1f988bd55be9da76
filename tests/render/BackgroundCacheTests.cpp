#include <gtest/gtest.h>

#include "render/BackgroundCache.h"
#include "render/PixelDifference.h"
#include "render/RenderProbe.h"

namespace pictova {
namespace {

using namespace test;

RenderedImage drawnWithoutCache(const IconProject& project, int size,
                                const IconRenderer::DrawOptions& options,
                                RenderedImage::Format format) {
  auto image = RenderedImage::draw(size, size, format, [&](cairo_t* cr) {
    DrawingContext context(cr, size);
    IconRenderer::drawProject(context, project, options);
  });
  if (!image) throw std::runtime_error("render failed");
  return *image;
}

// A canvas that starts from a kept background has the pixels of one drawn
// whole: for grid styles with and without glow and a style that is not kept,
// opaque and transparent, first drawing (not kept), second (kept) and copies
// alike.
TEST(BackgroundCache, CanvasesFromKeptBackgroundsEqualThoseDrawnWhole) {
  BackgroundCache::clear();
  for (auto style : {BackgroundStyle::technicalMatrix, BackgroundStyle::precisionCrossgrid,
                     BackgroundStyle::gradient}) {
    IconProject project = innerShadowedProject();
    project.backgroundStyle = style;
    project.backgroundTop = {0.1, 0.3, 0.5, 0.6};
    project.backgroundGridOpacity = 0.8;
    for (auto format : {RenderedImage::Format::transparent, RenderedImage::Format::opaque})
      for (int size : {97, 1024}) {
        IconRenderer::DrawOptions options;
        options.opaqueBackground = format == RenderedImage::Format::opaque;
        const auto expected = drawnWithoutCache(project, size, options, format);
        for (int pass = 0; pass < 3; ++pass) {
          const auto canvas = IconRenderer::drawCanvas(size, format, project, options);
          ASSERT_TRUE(canvas);
          EXPECT_EQ(firstDifference(*canvas, expected), "")
              << int(style) << " " << size << " opaque " << options.opaqueBackground << " pass "
              << pass;
        }
      }
  }
}

// A change to any background setting is a different background: each is
// drawn twice, so that the earlier ones are kept when the next is looked up.
TEST(BackgroundCache, EveryBackgroundSettingIsPartOfTheKey) {
  BackgroundCache::clear();
  IconProject base = blankProject();
  base.backgroundStyle = BackgroundStyle::technicalMatrix;
  std::vector<IconProject> variants(6, base);
  variants[1].backgroundTop = {1, 0, 0, 1};
  variants[2].backgroundBottom = {0, 1, 0, 1};
  variants[3].backgroundAngle = 80;
  variants[4].backgroundGridScale = 2;
  variants[5].backgroundGridOpacity = 0.2;
  for (const auto& project : variants)
    for (int pass = 0; pass < 2; ++pass) {
      const auto canvas =
          IconRenderer::drawCanvas(128, RenderedImage::Format::transparent, project, {});
      ASSERT_TRUE(canvas);
      EXPECT_EQ(firstDifference(
          *canvas, drawnWithoutCache(project, 128, {}, RenderedImage::Format::transparent)), "");
    }
}

}  // namespace
}  // namespace pictova
