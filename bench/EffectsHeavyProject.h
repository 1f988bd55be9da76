#pragma once

#include "model/IconProject.h"

namespace pictova::bench {

// The icon the render benchmark draws: the technical-matrix background; a
// shape with shadow, glow and stroke; gradient text with an inner shadow; a
// glass symbol; SVG artwork blurred by 12; a 2000 x 2000 PNG masked by a
// circle. Built in code, so the benchmark needs no files.
IconProject effectsHeavyProject();

// A small SVG drawing: a filled curve and a circle.
Bytes svgArtwork();

// A side x side PNG like a photo: a gradient with rings, so it neither
// compresses to nothing nor decodes trivially.
Bytes ringedPNG(int side);

// The same layers with every effect switched off (the background stays).
IconProject withoutEffects(IconProject project);

}  // namespace pictova::bench
