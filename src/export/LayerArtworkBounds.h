#pragma once

#include "model/IconLayer.h"
#include "render/Rect.h"

namespace pictova {

// The axis-aligned box, in artboard units, that the layer's drawing covers:
// its frame (widened to laid-out text), a shape's stroke and the reach of
// its blur, shadow and glow, turned with the layer. The layer's own fields
// only; no style preset is applied.
Rect layerArtworkBounds(const IconLayer& layer);

}  // namespace pictova
