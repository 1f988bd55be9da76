#pragma once

#include <QImage>
#include <QRegion>
#include <optional>

#include "render/PixelMargins.h"
#include "render/RenderedImage.h"

namespace pictova {

// Where a new composite differs from the one shown, so that the canvas
// repaints only there: an edit changes a layer's edges, not the whole
// artboard. In the artboard's pixels, (0, 0) at its top left corner, the
// margins at negative coordinates and past its side: whatever only one of
// the two covers, and the tiles of `tile` x `tile` pixels whose bytes
// differ, in a few rectangles (of larger tiles, where those would make
// many). Nothing when the two are not drawn at one size
// and format and cannot be compared. Costs a pass over both, so it runs on
// the render's thread.
std::optional<QRegion> compositeChange(const QImage& shown, PixelMargins shownMargins,
                                       const RenderedImage& next, PixelMargins nextMargins,
                                       int tile = 16);

}  // namespace pictova
