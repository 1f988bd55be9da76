#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/ModelEnums.h"

namespace pictova {

// One preview size of a platform: rendered pixels, caption, logical size.
struct PlatformPreviewSize {
  std::int64_t pixels = 0;
  std::string detail;
  double logicalPoints = 0;

  // The four sizes of a platform, in display order.
  static std::vector<PlatformPreviewSize> previewSizes(PreviewPlatform platform);

  bool operator==(const PlatformPreviewSize&) const = default;
};

// The localized legend explaining the canvas's safe-zone outlines.
std::string safeZoneLegend(PreviewPlatform platform);

}  // namespace pictova
