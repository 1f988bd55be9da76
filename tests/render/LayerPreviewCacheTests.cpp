#include <gtest/gtest.h>

#include "render/LayerPreviewCache.h"
#include "render/RenderProbe.h"

namespace pictova::test {
namespace {

using Key = LayerPreviewCache::Key;

// Entries are judged by their stated cost; a tiny image stands in for the pixels.
LayerPreviewCache::Entry entry(const IconLayer& layer, std::int64_t cost) {
  auto image = RenderedImage::draw(1, 1, RenderedImage::Format::transparent, [](cairo_t*) {});
  return {layer, LayerPreviewBitmap{*image, 0}, cost};
}

TEST(LayerPreviewCache, SingleEntryLimitIsInclusive) {
  LayerPreviewCache cache;
  IconLayer layer;
  const Key exact{layer.id, 64};
  const Key over{layer.id, 128};
  EXPECT_TRUE(cache.storeCachedPreview(entry(layer, 33'554'432), exact));
  EXPECT_FALSE(cache.storeCachedPreview(entry(layer, 33'554'433), over));
  EXPECT_TRUE(cache.contains(exact));
  EXPECT_FALSE(cache.contains(over));
  EXPECT_EQ(cache.layerCacheCost(), 33'554'432);
  // A preview too large to keep leaves the older entry under its key.
  EXPECT_FALSE(cache.storeCachedPreview(entry(layer, 33'554'433), exact));
  EXPECT_TRUE(cache.lookup(exact, layer).has_value());
}

TEST(LayerPreviewCache, EvictsLeastRecentlyUsedAfterATouch) {
  LayerPreviewCache cache;
  IconLayer a, b, c, d, e;
  const std::int64_t quarter = 33'554'432;  // four of these fill the budget exactly
  for (const IconLayer* layer : {&a, &b, &c, &d})
    cache.storeCachedPreview(entry(*layer, quarter), {layer->id, 64});
  EXPECT_EQ(cache.layerCacheCost(), 134'217'728);  // at the limit, nothing evicted

  ASSERT_TRUE(cache.lookup({a.id, 64}, a).has_value());  // a becomes most recent
  EXPECT_EQ(cache.layerCacheOrder(),
            (std::vector<Key>{{b.id, 64}, {c.id, 64}, {d.id, 64}, {a.id, 64}}));

  cache.storeCachedPreview(entry(e, 1), {e.id, 64});
  EXPECT_FALSE(cache.contains({b.id, 64}));
  EXPECT_TRUE(cache.contains({a.id, 64}));
  EXPECT_LE(cache.layerCacheCost(), 134'217'728);
  EXPECT_EQ(cache.layerCacheOrder(),
            (std::vector<Key>{{c.id, 64}, {d.id, 64}, {a.id, 64}, {e.id, 64}}));
}

TEST(LayerPreviewCache, ReplacingAnEntryCountsOnlyItsNewCost) {
  LayerPreviewCache cache;
  IconLayer layer;
  cache.storeCachedPreview(entry(layer, 1000), {layer.id, 64});
  IconLayer changed = layer;
  changed.opacity = 0.5;
  // A changed layer misses but its old entry stays until replaced.
  EXPECT_FALSE(cache.lookup({layer.id, 64}, changed).has_value());
  cache.storeCachedPreview(entry(changed, 300), {layer.id, 64});
  EXPECT_EQ(cache.layerCacheCost(), 300);
  EXPECT_TRUE(cache.lookup({layer.id, 64}, changed).has_value());
  EXPECT_FALSE(cache.lookup({layer.id, 64}, layer).has_value());
  EXPECT_EQ(cache.layerCacheOrder().size(), 1u);
}

TEST(LayerPreviewBitmap, LongerSideIsExactlyTheRequestedSize) {
  struct Case {
    double width, height;
    std::int64_t size;
    std::pair<int, int> expected;
  };
  const Case cases[] = {
      {200, 100, 64, {64, 32}},    {300, 200, 64, {64, 43}},  // ceiling of 42.67
      {1.2, 1, 100, {100, 84}},     // 1.2 x (100 / 1.2) is a hair above 100
      {17.9, 10, 300, {300, 168}},  // likewise
      {1, 1000, 64, {1, 64}},       // never below one pixel
      {520, 520, 64, {64, 64}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LayerPreviewBitmap::pixelSize(c.width, c.height, c.size), c.expected)
        << c.width << " x " << c.height << " at " << c.size;
}

TEST(LayerPreviewBitmap, PaddedCentredAndWithoutOpacityOrRotation) {
  IconLayer layer = shapeLayer(ShapeKind::roundedRectangle, 100, 900, 200, 100, red);
  layer.cornerRadius = 0;
  layer.opacity = 0.2;
  layer.transform.rotation = 45;
  layer.glowEnabled = true;
  layer.glowRadius = 25;  // padding 50
  const auto preview = LayerPreviewBitmap::render(layer, 64);
  ASSERT_TRUE(preview.has_value());
  EXPECT_EQ(preview->padding, 50);
  EXPECT_EQ(preview->image.width(), 64);
  EXPECT_EQ(preview->image.height(), 43);
  EXPECT_TRUE(colorNear(pixelColor(preview->image, 32, 21), red));

  IconLayer thin = shapeLayer(ShapeKind::roundedRectangle, 0, 0, 0, 100, red);
  const auto thinPreview = LayerPreviewBitmap::render(thin, 64);
  ASSERT_TRUE(thinPreview.has_value());
  EXPECT_EQ(thinPreview->image.width(), 1);  // previewed as one unit wide
  EXPECT_EQ(thinPreview->image.height(), 64);
}

}  // namespace
}  // namespace pictova::test
