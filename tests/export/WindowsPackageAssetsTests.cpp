/*
 * These tests pin the image list of a Windows app package: which files exist, what they are called
 * and how many pixels they measure. Sizes come from a base size and a percentage through scaled,
 * so its rounding is tested first. The raw asset list may name a file more than once; grouping by
 * file name exposes the repeats, and distinctAssets gives the list with each name once. Wide
 * images have separate width and height and are checked in a list of their own.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "export/WindowsPackageAssets.h"

namespace pictova {
namespace {

using Asset = WindowsPackageAssets::Asset;
using WideImage = WindowsPackageAssets::WideImage;

// 150 at 125% is 187.5 and becomes 188. The telling cases are 50 at 125% (62.5 to 63) and 71 at
// 150% (106.5 to 107): rounding halves to the nearest even number would give 62 and 106, and
// cutting off the fraction would fail as well.
TEST(WindowsPackageAssetsTests, ScaledSizesRoundHalvesAwayFromZero) {
  struct Case {
    std::int64_t base, scale, expected;
  };
  for (const auto& c : std::vector<Case>{{44, 125, 55},
                                         {71, 125, 89},
                                         {150, 125, 188},
                                         {310, 125, 388},
                                         {50, 125, 63},
                                         {71, 150, 107},
                                         {310, 150, 465},
                                         {50, 150, 75},
                                         {310, 400, 1240},
                                         {150, 125, 188},
                                         {300, 125, 375}})
    EXPECT_EQ(WindowsPackageAssets::scaled(c.base, c.scale), c.expected)
        << c.base << " at " << c.scale << "%";
}

// With 51 entries and 48 names, three entries are repeats. The three names found below account for
// all of them, so no name occurs three times and comparing the first two of a group is enough.
TEST(WindowsPackageAssetsTests, ListHoldsThreeNamesTwiceWithEqualSizes) {
  const auto list = WindowsPackageAssets::assetList();
  EXPECT_EQ(list.size(), 51u);
  const auto groups = WindowsPackageAssets::groupAssetsByFileName(list);
  EXPECT_EQ(groups.size(), 48u);
  std::vector<std::string> twice;
  for (const auto& [name, group] : groups) {
    if (group.size() < 2) continue;
    twice.push_back(name);
    // Entries with the same name end up as one file, so they must agree on the size; otherwise the
    // result would depend on which of them was kept.
    EXPECT_EQ(group[0], group[1]) << name;
  }
  // The names are compared in sorted order, so the groups have to be visited in order of file
  // name.
  EXPECT_EQ(twice, (std::vector<std::string>{"Square150x150Logo.scale-100.png",
                                             "Square150x150Logo.scale-200.png",
                                             "Square310x310Logo.scale-100.png"}));
}

// What lands in "Package Assets" besides the wide images, in the order it is written.
TEST(WindowsPackageAssetsTests, DistinctAssetsInByteOrderOfTheirNames) {
  // Byte order is not numeric order: targetsize-128 comes before targetsize-16 because "2" is less
  // than "6", and Square310x310 comes before Square44x44. A dot sorts before an underscore, which
  // puts targetsize-16.png ahead of its altform file. In scale names the number is a percentage of
  // the base, so 44 at 150 gives 66 pixels; in targetsize names it is the pixel size itself.
  const std::vector<Asset> expected{
      {"Square150x150Logo.scale-100.png", 150},
      {"Square150x150Logo.scale-125.png", 188},
      {"Square150x150Logo.scale-150.png", 225},
      {"Square150x150Logo.scale-200.png", 300},
      {"Square150x150Logo.scale-400.png", 600},
      {"Square310x310Logo.scale-100.png", 310},
      {"Square310x310Logo.scale-125.png", 388},
      {"Square310x310Logo.scale-150.png", 465},
      {"Square310x310Logo.scale-200.png", 620},
      {"Square310x310Logo.scale-400.png", 1240},
      {"Square44x44Logo.png", 44},
      {"Square44x44Logo.scale-100.png", 44},
      {"Square44x44Logo.scale-125.png", 55},
      {"Square44x44Logo.scale-150.png", 66},
      {"Square44x44Logo.scale-200.png", 88},
      {"Square44x44Logo.scale-400.png", 176},
      {"Square44x44Logo.targetsize-128_altform-unplated.png", 128},
      {"Square44x44Logo.targetsize-16.png", 16},
      {"Square44x44Logo.targetsize-16_altform-unplated.png", 16},
      {"Square44x44Logo.targetsize-20_altform-unplated.png", 20},
      {"Square44x44Logo.targetsize-24.png", 24},
      {"Square44x44Logo.targetsize-24_altform-unplated.png", 24},
      {"Square44x44Logo.targetsize-256.png", 256},
      {"Square44x44Logo.targetsize-256_altform-unplated.png", 256},
      {"Square44x44Logo.targetsize-30_altform-unplated.png", 30},
      {"Square44x44Logo.targetsize-32.png", 32},
      {"Square44x44Logo.targetsize-32_altform-unplated.png", 32},
      {"Square44x44Logo.targetsize-36_altform-unplated.png", 36},
      {"Square44x44Logo.targetsize-40_altform-unplated.png", 40},
      {"Square44x44Logo.targetsize-48.png", 48},
      {"Square44x44Logo.targetsize-48_altform-unplated.png", 48},
      {"Square44x44Logo.targetsize-60_altform-unplated.png", 60},
      {"Square44x44Logo.targetsize-64_altform-unplated.png", 64},
      {"Square44x44Logo.targetsize-72_altform-unplated.png", 72},
      {"Square44x44Logo.targetsize-80_altform-unplated.png", 80},
      {"Square44x44Logo.targetsize-96_altform-unplated.png", 96},
      {"Square71x71Logo.png", 71},
      {"Square71x71Logo.scale-100.png", 71},
      {"Square71x71Logo.scale-125.png", 89},
      {"Square71x71Logo.scale-150.png", 107},
      {"Square71x71Logo.scale-200.png", 142},
      {"Square71x71Logo.scale-400.png", 284},
      {"StoreLogo.png", 50},
      {"StoreLogo.scale-100.png", 50},
      {"StoreLogo.scale-125.png", 63},
      {"StoreLogo.scale-150.png", 75},
      {"StoreLogo.scale-200.png", 100},
      {"StoreLogo.scale-400.png", 200},
  };
  // Compares whole lists, so a missing file, a wrong size and a changed order each fail here. The
  // 48 entries match the number of groups counted in the test above.
  EXPECT_EQ(WindowsPackageAssets::distinctAssets(), expected);
}

TEST(WindowsPackageAssetsTests, WideImagesBaseThenEachScale) {
  // Order matters here too: the two unscaled files come first, then the wide logo and splash
  // screen in turn for each scale. Width and height are rounded separately, so 310 x 150 at 125%
  // (387.5 x 187.5) becomes 388 x 188. The unscaled and scale-100 files have equal sizes but
  // different names, so both are listed.
  const std::vector<WideImage> expected{
      {"Wide310x150Logo.png", 310, 150},
      {"SplashScreen.png", 620, 300},
      {"Wide310x150Logo.scale-100.png", 310, 150},
      {"SplashScreen.scale-100.png", 620, 300},
      {"Wide310x150Logo.scale-125.png", 388, 188},
      {"SplashScreen.scale-125.png", 775, 375},
      {"Wide310x150Logo.scale-150.png", 465, 225},
      {"SplashScreen.scale-150.png", 930, 450},
      {"Wide310x150Logo.scale-200.png", 620, 300},
      {"SplashScreen.scale-200.png", 1240, 600},
      {"Wide310x150Logo.scale-400.png", 1240, 600},
      {"SplashScreen.scale-400.png", 2480, 1200},
  };
  EXPECT_EQ(WindowsPackageAssets::wideImages(), expected);
}

}  // namespace
}  // namespace pictova
