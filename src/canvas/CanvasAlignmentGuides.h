#pragma once

#include <vector>

namespace pictova {

// Guide lines to draw over the artboard, in artboard units: x positions of
// vertical lines and y positions (upward) of horizontal lines.
struct CanvasAlignmentGuides {
  std::vector<double> vertical;
  std::vector<double> horizontal;

  // No guides at all: what a finished or interrupted gesture leaves behind.
  static const CanvasAlignmentGuides& empty() {
    static const CanvasAlignmentGuides none;
    return none;
  }

  bool operator==(const CanvasAlignmentGuides&) const = default;
};

}  // namespace pictova
