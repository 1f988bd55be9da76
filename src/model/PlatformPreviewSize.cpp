/*
 * Holds the fixed preview sizes and the safe-zone legend for each platform, both chosen by a
 * switch over PreviewPlatform. The two switches are independent, so a new platform needs a case in
 * each.
 */
#include "model/PlatformPreviewSize.h"

#include "model/LocalizedText.h"

namespace pictova {

// Pixels divided by logical size give the scale of a row: 180 / 60 = 3 for "60 pt @3×".
std::vector<PlatformPreviewSize> PlatformPreviewSize::previewSizes(PreviewPlatform platform) {
  switch (platform) {
    case PreviewPlatform::iOS:
      return {{40, "20 pt @2×", 20}, {60, "20 pt @3×", 20}, {120, "60 pt @2×", 60},
              {180, "60 pt @3×", 60}};
    case PreviewPlatform::macOS:
      return {{16, "16 pt @1×", 16}, {32, "16 pt @2×", 16}, {128, "128 pt @1×", 128},
              {512, "256 pt @2×", 256}};
    // The captions are all alike here; each row has two pixels per point, as in 48 / 24.
    case PreviewPlatform::watchOS:
      return {{48, "watchOS", 24}, {80, "watchOS", 40}, {172, "watchOS", 86},
              {216, "watchOS", 108}};
    // The logical size stays 48 while the density grows: 48, 72, 96 and 192 pixels are 1, 1.5, 2
    // and 4 times it.
    case PreviewPlatform::android:
      return {{48, "48 dp · mdpi", 48}, {72, "48 dp · hdpi", 48}, {96, "48 dp · xhdpi", 48},
              {192, "48 dp · xxxhdpi", 48}};
    case PreviewPlatform::windows:
      return {{16, "ICO", 16}, {32, "ICO", 32}, {48, "ICO", 48}, {256, "ICO", 256}};
    case PreviewPlatform::website: {
      // Only the website captions are words a translation may change.
      std::string favicon = localizedText("Favicon");
      return {{16, favicon, 16}, {32, favicon, 32}, {48, favicon, 48},
              {180, localizedText("Touch icon"), 180}};
    }
  }
  // Reached only by a value that matches no case; the result is then an empty list.
  return {};
}

std::string safeZoneLegend(PreviewPlatform platform) {
  switch (platform) {
    case PreviewPlatform::iOS:
    case PreviewPlatform::macOS:
      return localizedText("Solid: system mask · Dashed: keep critical content inside");
    case PreviewPlatform::watchOS:
      return localizedText("Solid: circular mask · Dashed: keep critical content inside");
    case PreviewPlatform::android:
      return localizedText("Solid: 72 dp guaranteed viewport · Dashed: 66 dp safe zone");
    case PreviewPlatform::windows:
      return localizedText("Dashed: keep the glyph inside 75% of the plated asset");
    case PreviewPlatform::website:
      return localizedText("Dashed: maskable icon safe zone (80% circle)");
  }
  return {};
}

}  // namespace pictova
