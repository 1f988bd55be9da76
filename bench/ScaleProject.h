#pragma once

#include "model/IconProject.h"

namespace pictova::bench {

// What a generated project holds beside its plain layers.
struct ScaleProjectOptions {
  bool masks = true;     // one masked bitmap in every ten layers
  bool effects = true;   // shadows, glow, inner shadow, glass, blur, gradients
  bool variants = true;  // four design variants, each with its own copy of the layers
};

// A project of `layerCount` layers made by repeating a ten-layer icon
// (shapes, text, symbols, SVG and bitmap artwork), each copy a little moved,
// the way a real icon grows when parts of it are copied. With variants: iOS
// dark, macOS, watchOS and Android designs, each a full copy of the base
// layers. Built in code, so the benchmarks need no files.
IconProject scaleProject(int layerCount, ScaleProjectOptions options = {});

}  // namespace pictova::bench
