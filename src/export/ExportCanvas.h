#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "export/ExportPlan.h"
#include "render/RenderedImage.h"

namespace pictova {

// The square bitmap an export request is drawn on: at the request's pixel
// size, or larger when it is supersampled. Many requests share one canvas
// (every supersampled size from 256 to 1024 px draws the same 1024 px
// square); each makes its own image from it by the same downscale, so one
// drawing serves them all with the bytes each would get on its own.
class ExportCanvas {
 public:
  ExportCanvas() = delete;

  // The side of the request's canvas in pixels.
  static std::int64_t drawnSize(const RenderRequest& request);
  // Whether the two requests are drawn on the same canvas: the same size,
  // design (by value), layers and drawing flags.
  static bool drawsTheSameCanvas(const RenderRequest& a, const RenderRequest& b);

  // The request's canvas; nothing when the request's size is out of range or
  // the bitmap cannot be made.
  static std::optional<RenderedImage> draw(const RenderRequest& request);
  // The PNG of the request made from its canvas (drawn by draw() for this
  // request or for one with the same canvas): scaled to the pixel size,
  // placed, encoded. Throws ExportError::renderFailed with the request's file
  // name when there is no canvas or a step fails.
  static std::vector<std::uint8_t> encodedImage(const std::optional<RenderedImage>& canvas,
                                                const RenderRequest& request);
};

}  // namespace pictova
