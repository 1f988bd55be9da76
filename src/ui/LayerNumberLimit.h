#pragma once

namespace pictova {

// No number of a layer (artboard units, degrees, radii alike) goes beyond
// this from 0, whether typed, stepped or pasted: no design uses such values,
// and they overflow the geometry that follows.
inline constexpr double layerNumberLimit = 1e6;

}  // namespace pictova
