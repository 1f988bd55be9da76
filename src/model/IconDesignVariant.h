#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/IconGradient.h"
#include "model/IconLayer.h"
#include "model/LayerGroup.h"
#include "model/ModelEnums.h"
#include "model/RGBAColor.h"
#include "model/SharedList.h"
#include "model/Uuid.h"

namespace pictova {

// An override of the base design for one platform, appearance and optional
// pixel size (absent: every size).
struct IconDesignVariant {
  Uuid id = Uuid::generate();
  PreviewPlatform platform = PreviewPlatform::iOS;
  IconAppearance appearance = IconAppearance::standard;
  std::optional<std::int64_t> pixelSize;
  RGBAColor backgroundTop;
  RGBAColor backgroundBottom;
  double backgroundAngle = 0;
  std::optional<IconGradient> backgroundGradient;
  std::optional<BackgroundStyle> backgroundStyle;
  std::optional<double> backgroundGridScale;
  std::optional<double> backgroundGridOpacity;
  SharedList<IconLayer> layers;
  SharedList<LayerGroup> groups;

  bool operator==(const IconDesignVariant&) const = default;
};

}  // namespace pictova
