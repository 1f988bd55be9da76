/*
 * Works out where layers and gradient points land during canvas gestures. No state is kept: the
 * functions leave their input alone and return new values. The view's y runs downward and the
 * artboard's upward, so vertical values are negated or subtracted from 1024 on the way across.
 * Moving and turning several layers first finds one offset or one centre for the whole table,
 * which keeps their arrangement.
 */
#include "canvas/CanvasInteractionMath.h"

#include <QLineF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <numbers>

namespace pictova {
namespace CanvasInteractionMath {

namespace {

constexpr double artboardUnits = 1024;

// Open-interval overlap: a shared edge or corner is no overlap, but a box of no
// width lying inside the marquee is.
bool overlaps(const QRectF& a, const QRectF& b) {
  return a.left() < b.right() && b.left() < a.right() && a.top() < b.bottom() &&
         b.top() < a.bottom();
}

// The offset that keeps every value of `values` within 0…extent.
double clampedOffset(double offset, double smallest, double largest, double extent) {
  // The upper limit is applied last and so wins when the values spread wider than the extent. With
  // centres from 100 to 900 in 1024, the offset is held to −100…124. A non-finite offset becomes
  // no move, as it would otherwise spoil every position it is added to.
  if (!std::isfinite(offset)) return 0;
  return std::min(extent - largest, std::max(offset, -smallest));
}

}  // namespace

double roundedToMultiple(double value, double step) {
  // Rounding to a billionth of a step first turns a quotient such as 2.4999999999996 into 2.5,
  // which then rounds to 3 and not to 2.
  const double steps = std::round(value / step * 1e9) / 1e9;
  return std::round(steps) * step;
}

std::optional<ResizeHandle> resizeHandle(int rawValue) {
  // The range check relies on `left` being the last enumerator; one added after it would be
  // refused here.
  if (rawValue < 0 || rawValue > static_cast<int>(ResizeHandle::left)) return std::nullopt;
  return static_cast<ResizeHandle>(rawValue);
}

QSizeF rotatedHalfExtents(const LayerTransform& transform) {
  const auto half = transform.rotatedHalfExtents();
  return {half.width, half.height};
}

std::set<Uuid> layerIDsInMarquee(const TransformTable& candidates, QPointF start, QPointF current,
                                 QSizeF artboardSize) {
  // The drag may run in any direction, so the smaller coordinates become the corner and the size
  // is never negative, as the overlap test needs.
  const QRectF marquee(
      QPointF(std::min(start.x(), current.x()), std::min(start.y(), current.y())),
      QSizeF(std::abs(current.x() - start.x()), std::abs(current.y() - start.y())));
  std::set<Uuid> hits;
  // Written as negated comparisons so that NaN sizes are turned away as well.
  if (!(marquee.width() > 0.5) || !(marquee.height() > 0.5)) return hits;
  if (!(artboardSize.width() > 0) || !(artboardSize.height() > 0)) return hits;
  const double sx = artboardSize.width() / artboardUnits;
  const double sy = artboardSize.height() / artboardUnits;
  for (const auto& [id, transform] : candidates) {
    const QSizeF half = rotatedHalfExtents(transform);
    // The box's top in the view comes from its highest artboard y: a centre at 824 with a half
    // height of 100 starts at 1024 − 824 − 100 = 100, before scaling.
    const QRectF box((transform.x - half.width()) * sx,
                     (artboardUnits - transform.y - half.height()) * sy, 2 * half.width() * sx,
                     2 * half.height() * sy);
    if (overlaps(box, marquee)) hits.insert(id);
  }
  return hits;
}

TransformTable translateClamped(const TransformTable& start, QSizeF translation, double scale,
                                double extent) {
  if (!(scale > 0) || start.empty()) return start;
  // The extreme centres are enough to limit the move, since the others lie between them.
  auto [minX, maxX] = std::minmax_element(start.begin(), start.end(),
                                          [](auto& a, auto& b) { return a.second.x < b.second.x; });
  auto [minY, maxY] = std::minmax_element(start.begin(), start.end(),
                                          [](auto& a, auto& b) { return a.second.y < b.second.y; });
  const double dx =
      clampedOffset(translation.width() / scale, minX->second.x, maxX->second.x, extent);
  // A drag downward is positive in the view but lowers the artboard y, hence the minus: 50 points
  // down at a scale of 0.5 asks for −100 units.
  const double dy =
      clampedOffset(-translation.height() / scale, minY->second.y, maxY->second.y, extent);
  TransformTable moved = start;
  for (auto& [id, transform] : moved) {
    transform.x += dx;
    transform.y += dy;
  }
  return moved;
}

QPointF clampGradientPoint(QPointF point, QSizeF surfaceSize, double radius) {
  if (!(surfaceSize.width() > 0) || !(surfaceSize.height() > 0)) return {0, 0};
  const double r = radius > 0 ? radius : 0;
  auto clampAxis = [r](double value, double size) {
    // The margin is at most half the size, so the limits can't cross: with a size of 10 and a
    // radius of 8 it is 5, and the point goes to the middle.
    const double m = std::min(size / 2, r);
    return std::min(size - m, std::max(m, value));
  };
  return {clampAxis(point.x(), surfaceSize.width()), clampAxis(point.y(), surfaceSize.height())};
}

std::vector<QPointF> separateOverlappingPoints(const std::vector<QPointF>& points,
                                               QSizeF surfaceSize, double inset, double spacing) {
  auto clamp = [&](QPointF p) { return clampGradientPoint(p, surfaceSize, inset); };
  std::vector<QPointF> placed;
  placed.reserve(points.size());
  const double side = std::max(surfaceSize.width(), surfaceSize.height());
  // Without a finite spacing and surface there is no ring to search.
  if (!(spacing > 0) || !std::isfinite(spacing) || !std::isfinite(side)) {
    for (QPointF p : points) placed.push_back(clamp(p));
    return placed;
  }
  auto isFree = [&](QPointF candidate) {
    // Each point is compared with those already placed, so earlier points keep their places and
    // later ones give way; the order of the input matters.
    return std::none_of(placed.begin(), placed.end(),
                        [&](QPointF other) { return QLineF(candidate, other).length() < spacing; });
  };
  // Enough rings to reach across the longer side: 100 points with a spacing of 30 give 4 + 1 = 5.
  const int rings = std::max(static_cast<int>(std::ceil(side / spacing)) + 1, 2);
  for (QPointF p : points) {
    const QPointF target = clamp(p);
    std::optional<QPointF> chosen;
    if (isFree(target)) chosen = target;
    for (int k = 1; !chosen && k <= rings; ++k) {
      // Ring k has 8k places on a radius of k spacings, so neighbouring places stay about 2π / 8 =
      // 0.79 spacings apart on every ring.
      const int count = 8 * k;
      for (int i = 0; i < count; ++i) {
        const double angle = 2 * std::numbers::pi * i / count;
        const QPointF candidate =
            clamp(target + QPointF(std::cos(angle), std::sin(angle)) * (k * spacing));
        // Tested after clamping, because the clamp can push a place near the edge back towards a
        // point already there.
        if (isFree(candidate)) {
          chosen = candidate;
          break;
        }
      }
    }
    // With no free place found the point stays on its target, overlap and all, so the result still
    // has one position for each input, in the same order.
    placed.push_back(chosen.value_or(target));
  }
  return placed;
}

std::pair<SharedList<IconLayer>, std::optional<Uuid>> removeLayerUnlessLocked(
    const SharedList<IconLayer>& layers, const std::optional<Uuid>& id) {
  if (!id) return {layers, std::nullopt};
  auto found = std::find_if(layers.begin(), layers.end(),
                            [&](const IconLayer& layer) { return layer.id == *id; });
  // An unknown or locked layer leaves the list as it was and stays the id to select.
  if (found == layers.end() || found->isLocked) return {layers, id};
  // Kept as an index because the iterator belongs to `layers`, while the erase works on the copy.
  const auto index = static_cast<std::size_t>(found - layers.begin());
  SharedList<IconLayer> remaining = layers;
  remaining.erase(remaining.begin() + static_cast<std::ptrdiff_t>(index));
  if (remaining.empty()) return {remaining, std::nullopt};
  // Selects the layer that moved into the gap, or the new last one: removing index 2 of three
  // layers gives min(2, 1) = 1.
  const Uuid next = remaining[std::min(index, remaining.size() - 1)].id;
  return {remaining, next};
}

}  // namespace CanvasInteractionMath

QPointF selectionBoundsCenter(const TransformTable& transforms) {
  if (transforms.empty()) return {0, 0};
  double left = INFINITY, right = -INFINITY, bottom = INFINITY, top = -INFINITY;
  for (const auto& [id, t] : transforms) {
    left = std::min(left, t.x - t.width / 2);
    right = std::max(right, t.x + t.width / 2);
    bottom = std::min(bottom, t.y - t.height / 2);
    top = std::max(top, t.y + t.height / 2);
  }
  return {(left + right) / 2, (bottom + top) / 2};
}

TransformTable rotateTransformsAboutCenter(const TransformTable& transforms, double degrees) {
  // A lone transform comes back unchanged, its own rotation included.
  if (transforms.size() < 2) return transforms;
  const QPointF c = selectionBoundsCenter(transforms);
  const double a = degrees * std::numbers::pi / 180;
  const double cosA = std::cos(a);
  const double sinA = std::sin(a);
  TransformTable rotated = transforms;
  for (auto& [id, t] : rotated) {
    const double dx = t.x - c.x();
    const double dy = t.y - c.y();
    // With y upward these signs turn clockwise: at 90° a layer 100 to the right of the centre ends
    // 100 below it. Both differences are taken before x is overwritten.
    t.x = c.x() + dx * cosA + dy * sinA;
    t.y = c.y() - dx * sinA + dy * cosA;
    // fmod keeps the sign of its first argument, so a rotation of 10 turned by −40 gives −30,
    // which is then lifted to 330.
    double turned = std::fmod(t.rotation + degrees, 360);
    if (turned < 0) turned += 360;
    // A tiny negative remainder lifted by 360 can round up to 360 itself.
    t.rotation = turned >= 360 ? 0 : turned;
  }
  return rotated;
}

}  // namespace pictova
