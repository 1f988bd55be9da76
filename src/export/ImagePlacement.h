#pragma once

#include <cstdint>
#include <optional>

#include "render/RenderedImage.h"

namespace pictova {

// The outline a launcher icon is cut to; outside it the image stays transparent.
enum class ImageClip { none, roundedRectangle, circle };

// Turns the square an export renders into the image its file holds: cut to a
// launcher outline, or centred on a wider transparent canvas.
class ImagePlacement {
 public:
  ImagePlacement() = delete;

  // Corner radius of the rounded launcher outline, in artboard units.
  static constexpr double launcherCornerRadius = 184;

  // The square unchanged when there is nothing to do. Otherwise a new
  // transparent image of canvasWidth x canvasHeight (the square's own size
  // where 0) with the square, clipped to `clip` with the non-zero winding
  // rule, at x = (W - S) / 2 and y = (H - S) / 2 from the bottom-left corner,
  // both divisions truncated. Nothing when the canvas cannot be made.
  static std::optional<RenderedImage> placed(const RenderedImage& square, ImageClip clip,
                                             std::int64_t canvasWidth = 0,
                                             std::int64_t canvasHeight = 0);
};

}  // namespace pictova
