/*
 * Checks the preview sizes and safe-zone legends offered for each platform against tables written
 * out here. The sizes test walks the platforms through allCases and compares pixel counts in
 * order, then spot-checks whole entries with their labels. The legend test compares complete
 * strings, so a change of wording or punctuation fails it too.
 */
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "model/PlatformPreviewSize.h"

using namespace pictova;

TEST(PreviewSizes, FourSizesPerPlatformInDisplayOrder) {
  // The order within each list is part of the expectation, since the vectors are compared element
  // by element.
  const std::map<PreviewPlatform, std::vector<std::int64_t>> pixels = {
      {PreviewPlatform::iOS, {40, 60, 120, 180}},     {PreviewPlatform::macOS, {16, 32, 128, 512}},
      {PreviewPlatform::watchOS, {48, 80, 172, 216}}, {PreviewPlatform::android, {48, 72, 96, 192}},
      {PreviewPlatform::windows, {16, 32, 48, 256}},  {PreviewPlatform::website, {16, 32, 48, 180}},
  };
  for (auto platform : allCases<PreviewPlatform>()) {
    std::vector<std::int64_t> actual;
    for (const auto& size : PlatformPreviewSize::previewSizes(platform))
      actual.push_back(size.pixels);
    // at() throws for a platform without a row above, so adding an enum case fails this test until
    // its sizes are listed.
    EXPECT_EQ(actual, pixels.at(platform)) << rawValue(platform);
  }
  // The third field is the size in points and the first the pixels it becomes: 20 pt at 3× gives
  // 60, and below 256 pt at 2× gives 512.
  EXPECT_EQ(PlatformPreviewSize::previewSizes(PreviewPlatform::iOS)[1],
            (PlatformPreviewSize{60, "20 pt @3×", 20}));
  EXPECT_EQ(PlatformPreviewSize::previewSizes(PreviewPlatform::macOS)[3],
            (PlatformPreviewSize{512, "256 pt @2×", 256}));
  EXPECT_EQ(PlatformPreviewSize::previewSizes(PreviewPlatform::watchOS)[2],
            (PlatformPreviewSize{172, "watchOS", 86}));
  EXPECT_EQ(PlatformPreviewSize::previewSizes(PreviewPlatform::android)[3],
            (PlatformPreviewSize{192, "48 dp · xxxhdpi", 48}));
  EXPECT_EQ(PlatformPreviewSize::previewSizes(PreviewPlatform::windows)[3],
            (PlatformPreviewSize{256, "ICO", 256}));
  EXPECT_EQ(PlatformPreviewSize::previewSizes(PreviewPlatform::website)[3],
            (PlatformPreviewSize{180, "Touch icon", 180}));
  EXPECT_EQ(PlatformPreviewSize::previewSizes(PreviewPlatform::website)[0].detail, "Favicon");
}

TEST(SafeZoneLegend, OneLegendPerPlatform) {
  // iOS and macOS share this text word for word; the other platforms each have their own.
  const char* system = "Solid: system mask · Dashed: keep critical content inside";
  EXPECT_EQ(safeZoneLegend(PreviewPlatform::iOS), system);
  EXPECT_EQ(safeZoneLegend(PreviewPlatform::macOS), system);
  EXPECT_EQ(safeZoneLegend(PreviewPlatform::watchOS),
            "Solid: circular mask · Dashed: keep critical content inside");
  EXPECT_EQ(safeZoneLegend(PreviewPlatform::android),
            "Solid: 72 dp guaranteed viewport · Dashed: 66 dp safe zone");
  EXPECT_EQ(safeZoneLegend(PreviewPlatform::windows),
            "Dashed: keep the glyph inside 75% of the plated asset");
  EXPECT_EQ(safeZoneLegend(PreviewPlatform::website),
            "Dashed: maskable icon safe zone (80% circle)");
}
