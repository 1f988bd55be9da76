/*
 * Checks how a project picks, stores and rewrites its design variants, which are keyed by
 * platform, appearance and optional pixel size. resolvedDesign looks for the best variant and
 * falls back to the project's own design, storeVariant adds or replaces the one with exactly the
 * given key, and applyBaseDesign puts one design into the base and all variants. Designs are told
 * apart by the name of their single layer, which shownLayer reads back.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "model/IconProject.h"

using namespace pictova;

namespace {

// A design recognisable by its single layer's name.
IconProject designNamed(const std::string& layerName) {
  IconProject design;
  // Drops whatever layers a new project starts with, so the named one is sure to be first.
  design.layers.clear();
  IconLayer layer;
  layer.name = layerName;
  design.layers.push_back(layer);
  return design;
}

IconDesignVariant variant(PreviewPlatform platform, IconAppearance appearance,
                          std::optional<std::int64_t> size, const std::string& layerName) {
  IconDesignVariant v;
  v.platform = platform;
  v.appearance = appearance;
  v.pixelSize = size;
  IconLayer layer;
  layer.name = layerName;
  v.layers.push_back(layer);
  // A recognisable value that lets a test see that the background came from the variant along with
  // the layers.
  v.backgroundAngle = 10;
  return v;
}

std::string shownLayer(const IconProject& p) { return p.layers.empty() ? "" : p.layers[0].name; }

}  // namespace

TEST(ResolvedDesign, WithoutVariantsEveryRequestGivesTheProject) {
  IconProject p = designNamed("Base");
  // Covers all platforms and appearances, both without a size and with size 48.
  for (auto platform : allCases<PreviewPlatform>())
    for (auto appearance : allCases<IconAppearance>())
      for (std::optional<std::int64_t> size : {std::optional<std::int64_t>(), {48}})
        EXPECT_EQ(p.resolvedDesign(platform, appearance, size), p);
}

TEST(ResolvedDesign, FallsBackFromExactSizeToSizeLessToStandardToBase) {
  using P = PreviewPlatform;
  using A = IconAppearance;
  IconProject p = designNamed("Base");
  // Ordered from worst match to best, because the loop removes the last one after each lookup. The
  // request for dark 48 first finds "Dark 48", then the dark variant without a size, then the two
  // standard ones in the same order. Appearance thus counts for more than size.
  p.variants = {variant(P::android, A::standard, std::nullopt, "Default any"),
                variant(P::android, A::standard, 48, "Default 48"),
                variant(P::android, A::dark, std::nullopt, "Dark any"),
                variant(P::android, A::dark, 48, "Dark 48")};
  // Removing the best match each time walks the whole chain for (Android, Dark, 48).
  for (const char* expected : {"Dark 48", "Dark any", "Default 48", "Default any", "Base"}) {
    EXPECT_EQ(shownLayer(p.resolvedDesign(P::android, A::dark, 48)), expected);
    // There are five expected results but four variants, so the last pass has nothing left to
    // remove, and pop_back on an empty vector is undefined.
    if (!p.variants.empty()) p.variants.pop_back();
  }
}

TEST(ResolvedDesign, ExampleProject) {
  using P = PreviewPlatform;
  using A = IconAppearance;
  IconProject p = designNamed("Base");
  p.name = "Example";
  p.variants = {variant(P::iOS, A::standard, std::nullopt, "Default any"),
                variant(P::iOS, A::dark, 120, "Dark 120")};
  struct Case {
    P platform;
    A appearance;
    std::optional<std::int64_t> size;
    const char* expected;
  };
  // Dark at 60 finds neither a dark 60 nor a size-less dark variant, so it moves on to the
  // standard one. A request without a size does not pick up the 120 variant either. Tinted falls
  // back to standard and not to dark, and macOS, having no variants, gets the base without
  // borrowing from iOS.
  const std::vector<Case> cases = {
      {P::iOS, A::dark, 120, "Dark 120"},
      {P::iOS, A::dark, 60, "Default any"},
      {P::iOS, A::dark, std::nullopt, "Default any"},
      {P::iOS, A::tinted, 120, "Default any"},
      {P::macOS, A::dark, 120, "Base"},
      {P::iOS, A::standard, 120, "Default any"},
  };
  for (const auto& c : cases) {
    IconProject resolved = p.resolvedDesign(c.platform, c.appearance, c.size);
    EXPECT_EQ(shownLayer(resolved), c.expected) << c.expected;
    // Only the design is replaced; name, targets and variants stay the project's.
    EXPECT_EQ(resolved.name, "Example");
    EXPECT_EQ(resolved.variants, p.variants);
  }
  IconProject darkDesign = p.resolvedDesign(P::iOS, A::dark, 120);
  // The angle is the 10 set by variant(), so the background is replaced together with the layers.
  EXPECT_EQ(darkDesign.backgroundAngle, 10);
  EXPECT_EQ(darkDesign.backgroundTop, p.variants[1].backgroundTop);
}

TEST(ResolvedDesign, FirstOfTwoMatchingVariantsWinsAndSizesMatchExactly) {
  using P = PreviewPlatform;
  using A = IconAppearance;
  IconProject p = designNamed("Base");
  // Both variants have the same key, so their order in the list decides.
  p.variants = {variant(P::android, A::dark, std::nullopt, "First"),
                variant(P::android, A::dark, std::nullopt, "Second")};
  EXPECT_EQ(shownLayer(p.resolvedDesign(P::android, A::dark, 96)), "First");

  // A variant stored for 120 serves neither a request for 60 nor one without a size.
  p.variants = {variant(P::iOS, A::standard, 120, "Default 120")};
  EXPECT_EQ(shownLayer(p.resolvedDesign(P::iOS, A::standard, 60)), "Base");
  EXPECT_EQ(shownLayer(p.resolvedDesign(P::iOS, A::standard, std::nullopt)), "Base");
  EXPECT_FALSE(p.hasVariant(P::iOS, A::standard, std::nullopt));
  // hasVariant compares the exact key without any fallback. It is false for dark 120 although a
  // request for that would be served by the standard 120 variant.
  EXPECT_FALSE(p.hasVariant(P::iOS, A::dark, 120));
  EXPECT_TRUE(p.hasVariant(P::iOS, A::standard, 120));
}

TEST(StoreVariant, ReplacesTheVariantOfTheSameKeyKeepingItsId) {
  using P = PreviewPlatform;
  using A = IconAppearance;
  IconProject p = designNamed("Base");
  p.storeVariant(designNamed("First"), P::iOS, A::dark, 120);
  ASSERT_EQ(p.variants.size(), 1u);
  // Remembered to show that storing again under the same key changes the content and not the
  // identity.
  const Uuid firstID = p.variants[0].id;

  IconProject second = designNamed("Second");
  second.backgroundStyle = BackgroundStyle::luminousGrid;
  // The name belongs to the project and not to a design, so it must not reach p, which still has
  // its default name below.
  second.name = "Not stored";
  p.storeVariant(second, P::iOS, A::dark, 120);
  ASSERT_EQ(p.variants.size(), 1u);
  EXPECT_EQ(p.variants[0].id, firstID);
  EXPECT_EQ(p.variants[0].layers, second.layers);
  EXPECT_EQ(p.variants[0].backgroundStyle, BackgroundStyle::luminousGrid);
  EXPECT_EQ(p.variants[0].platform, P::iOS);
  EXPECT_EQ(p.variants[0].appearance, A::dark);
  EXPECT_EQ(p.variants[0].pixelSize, 120);
  EXPECT_EQ(p.name, "Untitled Icon");
  EXPECT_EQ(shownLayer(p), "Base");

  // A size-less variant is a key of its own.
  p.storeVariant(designNamed("Any size"), P::iOS, A::dark, std::nullopt);
  ASSERT_EQ(p.variants.size(), 2u);
  EXPECT_NE(p.variants[1].id, firstID);
  // With both keys stored, 60 has no variant of its own and takes the size-less one, while 120
  // keeps its exact match.
  EXPECT_EQ(shownLayer(p.resolvedDesign(P::iOS, A::dark, 60)), "Any size");
  EXPECT_EQ(shownLayer(p.resolvedDesign(P::iOS, A::dark, 120)), "Second");
}

TEST(StoreVariant, TakesOverTargetsAndCanvasSwitches) {
  IconProject p;
  IconProject design = designNamed("Design");
  // A design without targets stands for all of them: the project ends with the full set, neither
  // empty nor still holding its earlier png. A set that is not empty is taken over as it is, as
  // the second store shows.
  design.targetOutputs.clear();
  design.showGrid = true;
  design.showSafeArea = false;
  p.targetOutputs = {ExportTarget::png};
  p.storeVariant(design, PreviewPlatform::website, IconAppearance::standard, 32);
  EXPECT_EQ(p.targetOutputs, allExportTargets());
  EXPECT_TRUE(p.showGrid);
  EXPECT_FALSE(p.showSafeArea);

  design.targetOutputs = {ExportTarget::android};
  p.storeVariant(design, PreviewPlatform::website, IconAppearance::standard, 32);
  EXPECT_EQ(p.targetOutputs, ExportTargetSet{ExportTarget::android});
}

TEST(ApplyBaseDesign, RewritesEveryVariantsDesignAndKeepsItsKey) {
  using P = PreviewPlatform;
  using A = IconAppearance;
  IconProject p = designNamed("Base");
  p.variants = {variant(P::iOS, A::dark, 120, "Dark 120"),
                variant(P::android, A::standard, std::nullopt, "Android")};
  // The keys and ids as they were, to compare with after the rewrite.
  const auto before = p.variants;

  IconProject edited = designNamed("Edited");
  edited.name = "Renamed";
  // The project is at 4 afterwards, so this number is not simply copied across.
  edited.schemaVersion = 3;
  edited.backgroundGridScale = 2;
  edited.groups.push_back(LayerGroup{});
  // The incoming design's own variants are ignored. The project still has its two afterwards, and
  // not this one.
  edited.variants = {variant(P::windows, A::clear, 16, "Dropped")};
  p.applyBaseDesign(edited);

  EXPECT_EQ(p.name, "Renamed");
  EXPECT_EQ(p.schemaVersion, 4);
  EXPECT_EQ(shownLayer(p), "Edited");
  ASSERT_EQ(p.variants.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto& v = p.variants[i];
    EXPECT_EQ(v.id, before[i].id);
    EXPECT_EQ(v.platform, before[i].platform);
    EXPECT_EQ(v.appearance, before[i].appearance);
    EXPECT_EQ(v.pixelSize, before[i].pixelSize);
    EXPECT_EQ(v.layers, edited.layers);
    EXPECT_EQ(v.groups, edited.groups);
    EXPECT_EQ(v.backgroundGridScale, 2);
    EXPECT_EQ(v.backgroundAngle, edited.backgroundAngle);
  }
  EXPECT_EQ(shownLayer(p.resolvedDesign(P::iOS, A::dark, 120)), "Edited");

  // Applying the project to itself (the editor's base-design write) is safe.
  IconProject same = p;
  // Argument and target are the same object, so the design must not be read from parts that have
  // already been overwritten. Nothing changes because the earlier call gave both variants this
  // very design. With variants that differed from the base, the comparison would fail.
  p.applyBaseDesign(p);
  EXPECT_EQ(p, same);
}
