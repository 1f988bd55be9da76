#pragma once

#include <cmath>
#include <numbers>
#include <optional>

#include "model/IconLayer.h"
#include "render/Rect.h"

namespace pictova {

// A 2D affine map (x, y) -> (a x + c y + tx, b x + d y + ty). The builders
// mirror the drawing context's: each step applies to user coordinates
// before what is already there.
struct AffineTransform {
  double a = 1;
  double b = 0;
  double c = 0;
  double d = 1;
  double tx = 0;
  double ty = 0;

  AffineTransform translated(double dx, double dy) const {
    return {a, b, c, d, tx + a * dx + c * dy, ty + b * dx + d * dy};
  }
  // Counter-clockwise by `radians` in a y-up space.
  AffineTransform rotated(double radians) const {
    const double cs = std::cos(radians), sn = std::sin(radians);
    return {a * cs + c * sn, b * cs + d * sn, c * cs - a * sn, d * cs - b * sn, tx, ty};
  }
  AffineTransform scaled(double sx, double sy) const {
    return {a * sx, b * sx, c * sy, d * sy, tx, ty};
  }

  double determinant() const { return a * d - b * c; }
  // Nothing when the map collapses the plane (or is not finite).
  std::optional<AffineTransform> inverted() const {
    const double det = determinant();
    if (!(det != 0) || !std::isfinite(det)) return std::nullopt;
    return AffineTransform{
        d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
  }
  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }

  // A layer's frame placed on the artboard: its content rectangle
  // (0, 0, width, height) centred on (x, y) and turned clockwise on screen by
  // its rotation in degrees.
  static AffineTransform placing(const LayerTransform& t) {
    return AffineTransform{}
        .translated(t.x, t.y)
        .rotated(-t.rotation * std::numbers::pi / 180)
        .translated(-t.width / 2, -t.height / 2);
  }

  bool operator==(const AffineTransform&) const = default;
};

}  // namespace pictova
