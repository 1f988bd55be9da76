#include <gtest/gtest.h>

#include "fixtures/FixtureLayers.h"
#include "render/LayerInks.h"

namespace pictova {
namespace {

LayerInks::Key keyOf(const IconLayer& layer) { return {layer, true, {1, 0, 0, 1, 0, 0}, {}}; }

// Parts of `side` x `side` pixels: side * side * 4 bytes.
std::vector<DrawingContext::GroupPart> partsOf(int side) {
  auto pixels =
      RenderedImage::draw(side, side, RenderedImage::Format::transparent, [](cairo_t*) {});
  return {{{0, 0, side, side}, *pixels}};
}

TEST(LayerInks, PartsPastTheBudgetGoLeastRecentlyUsedFirstAndUnusedInksAreForgotten) {
  const IconLayer a = testing::fixtureLayer(LayerKind::shape, {100, 100, 50, 50, 0}, {1, 0, 0, 1});
  const IconLayer b = testing::fixtureLayer(LayerKind::shape, {200, 100, 50, 50, 0}, {0, 1, 0, 1});
  const IconLayer c = testing::fixtureLayer(LayerKind::shape, {300, 100, 50, 50, 0}, {0, 0, 1, 1});
  LayerInks inks;
  const std::size_t budget = std::size_t(2) * 100 * 100 * 4;
  auto keepWithParts = [&](const IconLayer& layer) {
    inks.keep(keyOf(layer), {});
    inks.keepParts(keyOf(layer), partsOf(100));
  };
  inks.beginDrawing(budget);
  keepWithParts(a);
  inks.beginDrawing(budget);
  keepWithParts(b);
  keepWithParts(c);
  EXPECT_EQ(inks.partBytes(), std::size_t(3) * 100 * 100 * 4);
  // Past the budget, a's parts, the least recently used, go; its ink stays.
  inks.beginDrawing(budget);
  EXPECT_EQ(inks.partBytes(), std::size_t(2) * 100 * 100 * 4);
  ASSERT_TRUE(inks.find(keyOf(a)) && inks.find(keyOf(b)));
  EXPECT_TRUE(inks.find(keyOf(a))->parts.empty());
  EXPECT_FALSE(inks.find(keyOf(b))->parts.empty());

  // A layer changed in the same place replaces what was kept for it.
  IconLayer moved = b;
  moved.transform.x += 1;
  inks.keep(keyOf(moved), {});
  EXPECT_FALSE(inks.find(keyOf(b)));
  EXPECT_EQ(inks.partBytes(), std::size_t(100) * 100 * 4);

  // Left unused for a few drawings, an ink is forgotten with its parts.
  for (int drawing = 0; drawing < 6; ++drawing) {
    inks.beginDrawing(budget);
    inks.find(keyOf(a));
  }
  EXPECT_TRUE(inks.find(keyOf(a)));
  EXPECT_FALSE(inks.find(keyOf(c)));
  EXPECT_EQ(inks.partBytes(), 0u);
}

}  // namespace
}  // namespace pictova
