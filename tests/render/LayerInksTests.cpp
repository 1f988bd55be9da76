#include <gtest/gtest.h>

#include <array>

#include "fixtures/FixtureLayers.h"
#include "render/LayerInks.h"

namespace pictova {
namespace {

LayerInks::Key keyOf(const IconLayer& layer) {
  return {std::make_shared<const IconLayer>(layer), nullptr, true, {1, 0, 0, 1, 0, 0}, {}};
}

// Parts of `side` x `side` pixels: side * side * 4 bytes.
std::vector<DrawingContext::GroupPart> partsOf(int side) {
  auto pixels =
      RenderedImage::draw(side, side, RenderedImage::Format::transparent, [](cairo_t*) {});
  return {{{0, 0, side, side}, *pixels}};
}

// Three small layers side by side.
std::array<IconLayer, 3> threeLayers() {
  return {testing::fixtureLayer(LayerKind::shape, {100, 100, 50, 50, 0}, {1, 0, 0, 1}),
          testing::fixtureLayer(LayerKind::shape, {200, 100, 50, 50, 0}, {0, 1, 0, 1}),
          testing::fixtureLayer(LayerKind::shape, {300, 100, 50, 50, 0}, {0, 0, 1, 1})};
}

// The bytes of partsOf(100).
constexpr std::size_t part = std::size_t(100) * 100 * 4;

// The inks of three layers kept in a drawing whose budget the first two's
// parts fill.
LayerInks keptWithTwoParts(const std::array<IconLayer, 3>& layers) {
  LayerInks inks;
  inks.beginDrawing(2 * part);
  for (const IconLayer& layer : layers) inks.keep(keyOf(layer), {});
  inks.keepParts(keyOf(layers[0]), partsOf(100));
  inks.keepParts(keyOf(layers[1]), partsOf(100));
  return inks;
}

TEST(LayerInks, PartsStayWithinTheBudgetLeastRecentlyUsedGoFirstAndUnusedInksAreForgotten) {
  const auto [a, b, c] = threeLayers();
  LayerInks inks;
  auto keepWithParts = [&](const IconLayer& layer) {
    inks.keep(keyOf(layer), {});
    inks.keepParts(keyOf(layer), partsOf(100));
  };
  inks.beginDrawing(2 * part);
  keepWithParts(a);
  inks.beginDrawing(2 * part);
  keepWithParts(b);
  // Past the budget, c's parts are left out; its ink is kept.
  keepWithParts(c);
  EXPECT_EQ(inks.partBytes(), 2 * part);
  ASSERT_TRUE(inks.find(keyOf(c)));
  EXPECT_TRUE(inks.find(keyOf(c))->parts.empty());
  // A smaller budget takes the least recently used parts, a's; its ink stays.
  inks.beginDrawing(part);
  EXPECT_EQ(inks.partBytes(), part);
  ASSERT_TRUE(inks.find(keyOf(a)) && inks.find(keyOf(b)));
  EXPECT_TRUE(inks.find(keyOf(a))->parts.empty());
  EXPECT_FALSE(inks.find(keyOf(b))->parts.empty());

  // A layer changed in the same place replaces what was kept for it.
  IconLayer moved = b;
  moved.transform.x += 1;
  inks.keep(keyOf(moved), {});
  EXPECT_FALSE(inks.find(keyOf(b)));
  EXPECT_EQ(inks.partBytes(), 0u);
  inks.keepParts(keyOf(moved), partsOf(100));
  EXPECT_EQ(inks.partBytes(), part);

  // Left unused for a few drawings, an ink is forgotten with its parts.
  for (int drawing = 0; drawing < 6; ++drawing) {
    inks.beginDrawing(part);
    inks.find(keyOf(a));
  }
  EXPECT_TRUE(inks.find(keyOf(a)));
  EXPECT_FALSE(inks.find(keyOf(c)));
  EXPECT_FALSE(inks.find(keyOf(moved)));
  EXPECT_EQ(inks.partBytes(), 0u);
}

// Pixels kept around a large edit give way to those of the smaller edits
// that follow: those not composited, once a layer finds no room (else that
// layer would draw its group at every edit), and of those composited, what
// lies past where they are needed.
TEST(LayerInks, PixelsKeptForALargerEditGiveWayToThoseSmallerEditsNeed) {
  const auto layers = threeLayers();
  const auto& [a, b, c] = layers;
  LayerInks inks = keptWithTwoParts(layers);
  // Full, but no layer was refused: what the next drawing leaves unused stays.
  inks.beginDrawing(2 * part);
  inks.usePixels(keyOf(a));
  inks.beginDrawing(2 * part);
  EXPECT_FALSE(inks.find(keyOf(b))->parts.empty());
  // c finds no room while a's pixels are composited and b's are not.
  inks.usePixels(keyOf(a));
  EXPECT_FALSE(inks.roomFor(keyOf(c), part));
  inks.beginDrawing(2 * part);
  EXPECT_TRUE(inks.find(keyOf(b))->parts.empty());
  EXPECT_FALSE(inks.find(keyOf(a))->parts.empty());
  inks.keepParts(keyOf(c), partsOf(100));
  EXPECT_FALSE(inks.find(keyOf(c))->parts.empty());
  EXPECT_EQ(inks.partBytes(), 2 * part);

  // Parts composited where a quarter of them is needed are cut down to it;
  // parts mostly needed stay as they are.
  inks.useParts(keyOf(c), {{0, 0, 50, 50}});
  EXPECT_EQ(inks.partBytes(), part + part / 4);
  EXPECT_TRUE(inks.find(keyOf(c))->partsArea.contains({0, 0, 50, 50}));
  EXPECT_FALSE(inks.find(keyOf(c))->partsArea.meets({50, 50, 1, 1}));
  inks.useParts(keyOf(c), {{0, 0, 40, 40}});
  EXPECT_EQ(inks.partBytes(), part + part / 4);
}

// A masked layer's composite, premasked, `side` x `side` pixels.
DrawingContext::GroupPart groupOf(int side) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
  DrawingContext::GroupPart premasked{{0, 0, side, side}, RenderedImage::sharing(surface)};
  cairo_surface_destroy(surface);
  return premasked;
}

// Whole groups, as large as the canvas, have a budget of their own, half the
// parts': they never take the room of the many layers' parts.
TEST(LayerInks, WholeGroupsStayWithinHalfTheBudgetBesideTheParts) {
  const auto layers = threeLayers();
  const auto& [a, b, c] = layers;
  LayerInks inks = keptWithTwoParts(layers);
  inks.keepPremasked(keyOf(c), groupOf(100));
  EXPECT_EQ(inks.partBytes(), 2 * part);
  EXPECT_EQ(inks.groupBytes(), part);
  EXPECT_TRUE(inks.find(keyOf(c))->premasked);
  // A group past its half is left out; one in place of parts leaves them.
  inks.keepPremasked(keyOf(b), groupOf(50));
  EXPECT_EQ(inks.partBytes(), 2 * part);
  EXPECT_FALSE(inks.find(keyOf(b))->premasked);
  inks.keepPremasked(keyOf(c), groupOf(50));
  inks.keepPremasked(keyOf(b), groupOf(50));
  EXPECT_EQ(inks.partBytes(), part);
  EXPECT_EQ(inks.groupBytes(), part / 2);
  EXPECT_TRUE(inks.find(keyOf(b))->parts.empty());
  // A smaller budget takes the group composited longest ago, c's, apart
  // from the parts.
  inks.beginDrawing(2 * part);
  inks.usePixels(keyOf(b));
  inks.beginDrawing(part / 2);
  EXPECT_FALSE(inks.find(keyOf(c))->premasked);
  EXPECT_TRUE(inks.find(keyOf(b))->premasked);
  EXPECT_EQ(inks.groupBytes(), part / 4);
  EXPECT_EQ(inks.partBytes(), 0u);
}

// A drawing in full goes up the layers: past the groups' budget, what it
// learns of a masked layer takes the place of what it learnt of those
// beneath, not of nothing. What does not fit the budget alone is left out.
TEST(LayerInks, MaskedCompositesLearntInFullKeepTheHighestLayersWithinTheBudget) {
  const auto [a, b, c] = threeLayers();
  LayerInks inks;
  inks.beginDrawing(4 * part);
  for (const IconLayer& layer : {a, b, c}) {
    inks.keep(keyOf(layer), {});
    inks.learnPremasked(keyOf(layer), groupOf(100));
  }
  EXPECT_EQ(inks.groupBytes(), 2 * part);
  EXPECT_FALSE(inks.find(keyOf(a))->premasked);
  EXPECT_TRUE(inks.find(keyOf(b))->premasked);
  EXPECT_TRUE(inks.find(keyOf(c))->premasked);
  // Learnt again, smaller, in the place of its own.
  inks.learnPremasked(keyOf(b), groupOf(50));
  EXPECT_EQ(inks.groupBytes(), part + part / 4);
  EXPECT_TRUE(inks.find(keyOf(c))->premasked);
  // Larger than the whole budget: left out, the others kept.
  inks.keep(keyOf(a), {});
  inks.learnPremasked(keyOf(a), groupOf(150));
  EXPECT_FALSE(inks.find(keyOf(a))->premasked);
  EXPECT_EQ(inks.groupBytes(), part + part / 4);
}

}  // namespace
}  // namespace pictova
