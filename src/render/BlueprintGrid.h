#pragma once

#include <optional>

#include "model/ModelEnums.h"
#include "render/DrawingContext.h"
#include "render/Rect.h"

namespace pictova {

// One blueprint grid style: three levels of lines over the background
// gradient, optionally inset with a frame, a central light, cross marks and a
// glow on the major lines. Spacings and widths are artboard units.
struct BlueprintGrid {
  struct Level {
    double spacing;
    double lineWidth;
    double alpha;  // before the grid opacity
  };

  Level minor;
  Level medium;
  Level major;
  double crossSpacing = 0;  // 0: no cross marks
  double inset = 0;
  bool light = false;
  bool majorGlow = false;
  bool clipToInset = false;
  double frameWidth = 1.5;
  double frameAlpha = 0.52;

  // The grid of a grid style; nothing for none, solid and gradient.
  static const BlueprintGrid* forStyle(BackgroundStyle style);

  // Draws the light, lines, crosses and frame into rect. Scale is limited to
  // 0.5...2 and opacity to 0.05...2 (1 when absent).
  void draw(DrawingContext& context, const Rect& rect, std::optional<double> scale,
            std::optional<double> opacity) const;
};

}  // namespace pictova
