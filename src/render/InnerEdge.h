#pragma once

#include <cmath>

#include "model/RGBAColor.h"
#include "render/Rect.h"

namespace pictova {

// The shadow that the area around a shape casts into it, in the layer's own
// units: the inner shadow and three of the glass passes are made of it.
struct InnerEdge {
  double blur = 0;  // a shadow blur: sigma blur / 2
  Point offset;     // y-up
  RGBAColor color;

  // How far its image reaches beyond the shape's rectangle on every side, in
  // whole units: three blurs, the larger offset and two units to spare.
  double margin() const {
    return std::ceil(3 * blur + std::max(std::fabs(offset.x), std::fabs(offset.y)) + 2);
  }

  bool operator==(const InnerEdge&) const = default;
};

}  // namespace pictova
