#pragma once

#include <cstdint>
#include <optional>

#include "model/IconLayer.h"
#include "render/RenderedImage.h"

namespace pictova {

// A layer drawn alone, centred and unrotated, with its effects but without
// its opacity, blend mode or position: the thumbnails of the layer list and
// the canvas's live layer frames.
struct LayerPreviewBitmap {
  RenderedImage image;
  // The margin in artboard units the bitmap holds on every side of the
  // layer's frame; a view enlarges its display rectangle by it.
  double padding = 0;

  // The longer side of the bitmap is exactly pixelSize; the other keeps the
  // proportions of the padded frame. Nothing for a size below 1.
  static std::optional<LayerPreviewBitmap> render(const IconLayer& layer, std::int64_t pixelSize);

  // Width and height in pixels of a preview of a padded frame of
  // contentWidth x contentHeight units.
  static std::pair<int, int> pixelSize(double contentWidth, double contentHeight,
                                       std::int64_t longerSide);
};

}  // namespace pictova
