#pragma once

#include <cstdint>
#include <string>

#include "render/RenderedImage.h"

namespace pictova {

// The first differing pixel of two images, as text; empty when every byte is
// equal.
inline std::string firstDifference(const RenderedImage& a, const RenderedImage& b) {
  if (a.width() != b.width() || a.height() != b.height()) return "sizes differ";
  for (int y = 0; y < a.height(); ++y) {
    const auto* rowA = reinterpret_cast<const std::uint32_t*>(a.data() + y * a.stride());
    const auto* rowB = reinterpret_cast<const std::uint32_t*>(b.data() + y * b.stride());
    for (int x = 0; x < a.width(); ++x)
      if (rowA[x] != rowB[x])
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
               "): " + std::to_string(rowA[x]) + " instead of " + std::to_string(rowB[x]);
  }
  return {};
}

}  // namespace pictova
