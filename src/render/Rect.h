#pragma once

#include <algorithm>

namespace pictova {

struct Point {
  double x = 0;
  double y = 0;

  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0;
  double height = 0;

  bool operator==(const Size&) const = default;
};

// An axis-aligned rectangle in a y-up space: (x, y) is the corner with the
// smallest coordinates, so minY is the bottom edge.
struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;

  double minX() const { return x; }
  double minY() const { return y; }
  double maxX() const { return x + width; }
  double maxY() const { return y + height; }
  double midX() const { return x + width / 2; }
  double midY() const { return y + height / 2; }
  Point center() const { return {midX(), midY()}; }
  bool isEmpty() const { return !(width > 0) || !(height > 0); }

  // Shrunk by `amount` on every side (grown when negative).
  Rect insetBy(double amount) const {
    return {x + amount, y + amount, width - 2 * amount, height - 2 * amount};
  }
  // The smallest rectangle holding both, ignoring neither: callers that track
  // "no rectangle yet" keep an optional.
  Rect united(const Rect& other) const {
    const double left = std::min(minX(), other.minX());
    const double bottom = std::min(minY(), other.minY());
    return {left, bottom, std::max(maxX(), other.maxX()) - left,
            std::max(maxY(), other.maxY()) - bottom};
  }

  // The part inside both; empty (zero size) when they do not overlap.
  Rect intersection(const Rect& other) const {
    const double left = std::max(minX(), other.minX());
    const double bottom = std::max(minY(), other.minY());
    return {left, bottom, std::max(0.0, std::min(maxX(), other.maxX()) - left),
            std::max(0.0, std::min(maxY(), other.maxY()) - bottom)};
  }

  bool operator==(const Rect&) const = default;
};

}  // namespace pictova
