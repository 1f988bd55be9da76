#include <gtest/gtest.h>

#include "fixtures/FixtureLayers.h"
#include "render/IconRenderer.h"
#include "render/KeptGlassGroups.h"
#include "render/PixelDifference.h"
#include "render/RenderCaches.h"

namespace pictova {
namespace {

using testing::fixtureLayer;

constexpr int side = 1024;  // one pixel per unit

// A square of glass on an opaque plate, a small square hidden beneath the
// plate, and a small square between the plate and the glass.
struct GlassOnAPlate {
  IconProject project;
  IconLayer& hidden() { return project.layers[0]; }
  IconLayer& between() { return project.layers[2]; }

  GlassOnAPlate() {
    IconLayer glass = fixtureLayer(LayerKind::shape, {512, 512, 300, 300, 0}, {1, 1, 1, 0.5});
    glass.glassEnabled = true;
    project.layers = {
        fixtureLayer(LayerKind::shape, {512, 512, 40, 40, 0}, {1, 0, 0, 1}),
        fixtureLayer(LayerKind::shape, {512, 512, 900, 900, 0}, {0.1, 0.3, 0.7, 1}),
        fixtureLayer(LayerKind::shape, {200, 200, 20, 20, 0}, {1, 0.9, 0.1, 1}),
        glass,
    };
  }
};

std::optional<RenderedImage> drawn(const IconProject& project, KeptGlassGroups* kept) {
  IconRenderer::DrawOptions options;
  options.drawBackground = false;
  options.keptGlass = kept;
  return IconRenderer::renderImage(project, side, options);
}

std::optional<RenderedImage> withoutCaches(const IconProject& project) {
  RenderCaches::setEnabled(false);
  auto image = drawn(project, nullptr);
  RenderCaches::setEnabled(true);
  return image;
}

TEST(KeptGlassGroups, GlassIsKeptOverAnUnchangedBackdropAndDrawnAgainOverAChangedOne) {
  GlassOnAPlate icon;
  KeptGlassGroups kept(std::size_t(64) << 20);
  auto expectFromScratch = [&](const char* step) {
    const auto image = drawn(icon.project, &kept);
    const auto reference = withoutCaches(icon.project);
    ASSERT_TRUE(image && reference) << step;
    EXPECT_EQ(firstDifference(*image, *reference), "") << step;
  };

  expectFromScratch("first drawing");
  ASSERT_EQ(kept.groupsDrawn(), 1u);
  const std::size_t oneGroup = kept.keptBytes();
  ASSERT_GT(oneGroup, 0u);

  icon.hidden().transform.x += 30;  // still under the opaque plate
  expectFromScratch("an edit beneath the plate");
  EXPECT_EQ(kept.groupsDrawn(), 1u) << "the glass saw the same pixels: its group is kept";

  icon.between().transform = {520, 540, 20, 20, 0};  // under the glass
  expectFromScratch("an edit under the glass");
  EXPECT_EQ(kept.groupsDrawn(), 2u) << "the glass saw new pixels: drawn again";
  EXPECT_EQ(kept.keptBytes(), oneGroup) << "in place of the group it replaced";
}

// The glass reads the backdrop a little past its own box when it resamples
// it; pixels changed right beside it must not leave an outdated group.
TEST(KeptGlassGroups, EditsJustBesideTheGlassGiveTheBytesOfADrawingFromScratch) {
  GlassOnAPlate icon;
  KeptGlassGroups kept(std::size_t(64) << 20);
  ASSERT_TRUE(drawn(icon.project, &kept));
  // The glass's right edge is at 662 units; the square's left edge `gap` past it.
  for (const double gap : {-6.0, -2.0, 0.0, 1.0, 2.0, 3.0, 4.0, 6.0}) {
    icon.between().transform = {662 + gap + 10, 512, 20, 20, 0};
    const auto image = drawn(icon.project, &kept);
    const auto reference = withoutCaches(icon.project);
    ASSERT_TRUE(image && reference) << gap;
    EXPECT_EQ(firstDifference(*image, *reference), "") << gap;
  }
}

}  // namespace
}  // namespace pictova
