#pragma once

namespace pictova {

// Whole pixels around the artboard's square in a render that also shows
// what lies past its edges.
struct PixelMargins {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  bool isZero() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
  bool operator==(const PixelMargins&) const = default;
};

}  // namespace pictova
