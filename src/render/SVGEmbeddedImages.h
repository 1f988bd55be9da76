#pragma once

#include <string_view>

namespace pictova {

// Raster images an SVG document carries inside itself as "data:" URLs, in an
// attribute (href="data:…") or a style (url(data:…)). librsvg decodes them
// on its own, past the limits the raster decoder applies to imported images.
namespace SVGEmbeddedImages {

// Whether every embedded image is a PNG or JPEG whose header the raster
// decoder reads within its limits, and all of them together within its
// pixel budget. Data of any other kind cannot be checked, so it fails.
bool withinRasterLimits(std::string_view text);

}  // namespace SVGEmbeddedImages

}  // namespace pictova
