#pragma once

namespace pictova {

// Bounds on the effect buffers. Lengths and radii are limited to
// maximumEffectLength before they become pixel counts, and no buffer side
// exceeds maximumEffectBufferSide pixels, so a damaged or extreme layer
// costs bounded memory and never overflows a count.
inline constexpr double maximumEffectBufferSide = 4096;
inline constexpr double maximumEffectLength = 1e6;

}  // namespace pictova
