/*
 * Records outlines as a list of steps; the closed shapes go through the same four calls as any
 * other path. Their arcs are cubic curves. For rects of positive size the shapes turn the same
 * way, from x towards y, so under the nonzero winding rule overlapping ones add up instead of
 * cutting holes.
 */
#include "render/Path.h"

#include <algorithm>

namespace pictova {

namespace {

// Control-point distance of a cubic Bezier quarter circle of radius 1.
constexpr double kappa = 0.5522847498307936;

}  // namespace

// The unused points get a fixed value, so that operator== finds equal steps equal.
void Path::moveTo(Point p) { elements_.push_back({Verb::moveTo, {p, {}, {}}}); }

void Path::lineTo(Point p) { elements_.push_back({Verb::lineTo, {p, {}, {}}}); }

void Path::curveTo(Point control1, Point control2, Point end) {
  elements_.push_back({Verb::curveTo, {control1, control2, end}});
}

void Path::close() { elements_.push_back({Verb::close, {}}); }

void Path::addRect(const Rect& r) {
  moveTo({r.minX(), r.minY()});
  lineTo({r.maxX(), r.minY()});
  lineTo({r.maxX(), r.maxY()});
  lineTo({r.minX(), r.maxY()});
  close();
}

void Path::addRoundedRect(const Rect& r, double cornerRadius) {
  // A 100 by 40 rect with cornerRadius 30 gets radius 20: the short sides shrink to nothing and
  // their arcs meet.
  const double radius = std::clamp(cornerRadius, 0.0, std::min(r.width, r.height) / 2);
  if (!(radius > 0)) {
    addRect(r);
    return;
  }
  // For radius 20, k is about 11.05, which puts the control points about 8.95 from the corner.
  const double k = radius * kappa;
  const double l = r.minX(), b = r.minY(), rt = r.maxX(), t = r.maxY();
  moveTo({l + radius, b});
  lineTo({rt - radius, b});
  curveTo({rt - radius + k, b}, {rt, b + radius - k}, {rt, b + radius});
  lineTo({rt, t - radius});
  curveTo({rt, t - radius + k}, {rt - radius + k, t}, {rt - radius, t});
  lineTo({l + radius, t});
  curveTo({l + radius - k, t}, {l, t - radius + k}, {l, t - radius});
  lineTo({l, b + radius});
  curveTo({l, b + radius - k}, {l + radius - k, b}, {l + radius, b});
  close();
}

void Path::addEllipse(const Rect& r) {
  const double rx = r.width / 2, ry = r.height / 2;
  const double cx = r.midX(), cy = r.midY();
  const double kx = rx * kappa, ky = ry * kappa;
  // The fourth curve ends at this point again, so close adds no visible edge.
  moveTo({cx + rx, cy});
  curveTo({cx + rx, cy + ky}, {cx + kx, cy + ry}, {cx, cy + ry});
  curveTo({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
  curveTo({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
  curveTo({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
  close();
}

Path Path::rect(const Rect& r) {
  Path path;
  path.addRect(r);
  return path;
}

}  // namespace pictova
