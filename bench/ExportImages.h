#pragma once

#include <vector>

#include "render/RenderedImage.h"

namespace pictova::bench {

// What an export of the effects-heavy icon encodes: the icon at every size
// the targets ask for, opaque and transparent, and each layer alone on a
// transparent 1024 px canvas (mostly empty rows). Rendered once.
const std::vector<RenderedImage>& exportImages();

}  // namespace pictova::bench
