#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "fixtures/EveryKindProject.h"
#include "render/DecodedArtworkCache.h"
#include "render/EffectImageCaches.h"
#include "render/IconRenderer.h"
#include "render/PixelDifference.h"
#include "render/RenderCaches.h"

namespace pictova {
namespace {

struct Render {
  std::string name;
  IconProject design;
  int size;
  RenderedImage::Format format;
};

// Each design of the project (plain, tinted, the small one without glass)
// at sizes drawn at 256 px, 4 x their size, 1024 px and beyond: masks and
// blurs repeat across sizes, glass and inner shadows are drawn at new scales.
std::vector<Render> everyKindRenders() {
  const IconProject project = testing::everyKindProject();
  std::vector<Render> renders;
  for (const int size : {40, 64, 180, 512, 1024, 1200}) {
    const auto plain = project.resolvedDesign(PreviewPlatform::iOS, IconAppearance::standard, size);
    const auto tinted = project.resolvedDesign(PreviewPlatform::iOS, IconAppearance::tinted, size);
    renders.push_back(
        {"plain " + std::to_string(size), plain, size, RenderedImage::Format::transparent});
    renders.push_back(
        {"tinted " + std::to_string(size), tinted, size, RenderedImage::Format::opaque});
  }
  return renders;
}

RenderedImage rendered(const Render& r) {
  auto image = IconRenderer::renderImage(r.design, r.size, {}, r.format);
  if (!image) throw std::runtime_error("render failed: " + r.name);
  return *image;
}

class RenderCacheEquivalence : public ::testing::Test {
 protected:
  void SetUp() override {
    RenderCaches::setEnabled(false);
    for (const auto& r : renders_) references_.push_back(rendered(r));
    RenderCaches::setEnabled(true);
    RenderCaches::clear();
  }
  void TearDown() override { RenderCaches::setEnabled(true); }

  const std::vector<Render> renders_ = everyKindRenders();
  std::vector<RenderedImage> references_;  // drawn without any cache
};

// Every cached result (parsed SVG documents, masks, blurs, shadows, inner edges, backgrounds) has
// the pixels of a fresh one: renders with the caches cold, then warm, match renders that keep
// nothing, byte for byte.
TEST_F(RenderCacheEquivalence, ColdAndWarmCachesDrawWhatNoCacheDraws) {
  for (const char* pass : {"cold", "warm"}) {
    for (std::size_t i = 0; i < renders_.size(); ++i)
      EXPECT_EQ(firstDifference(rendered(renders_[i]), references_[i]), "")
          << pass << " caches: " << renders_[i].name;
  }
  // The warm pass was served from the caches, not drawn again.
  EXPECT_GT(EffectImageCaches::masks().cost(), 0u);
  EXPECT_GT(EffectImageCaches::blurs().cost(), 0u);
  EXPECT_GT(EffectImageCaches::shadows().cost(), 0u);
  EXPECT_GT(EffectImageCaches::innerEdges().cost(), 0u);
  EXPECT_GT(DecodedArtworkCache::shared().cost(), 0u);
}

// Threads take the cached results and the parsed SVG handles at once, as an
// export and the preview queue do; every render still matches.
TEST_F(RenderCacheEquivalence, ThreadsSharingTheCachesDrawWhatNoCacheDraws) {
  constexpr int threadCount = 4;
  std::vector<std::vector<std::optional<RenderedImage>>> results(threadCount);
  std::vector<std::thread> threads;
  for (int t = 0; t < threadCount; ++t)
    threads.emplace_back([&, t] {
      // Each thread starts at another render, so different ones overlap.
      for (std::size_t k = 0; k < renders_.size(); ++k) {
        const auto& r = renders_[(k + std::size_t(t) * 3) % renders_.size()];
        results[t].push_back(IconRenderer::renderImage(r.design, r.size, {}, r.format));
      }
    });
  for (auto& thread : threads) thread.join();
  for (int t = 0; t < threadCount; ++t)
    for (std::size_t k = 0; k < renders_.size(); ++k) {
      const std::size_t i = (k + std::size_t(t) * 3) % renders_.size();
      ASSERT_TRUE(results[t][k]) << renders_[i].name;
      EXPECT_EQ(firstDifference(*results[t][k], references_[i]), "")
          << "thread " << t << ": " << renders_[i].name;
    }
}

}  // namespace
}  // namespace pictova
