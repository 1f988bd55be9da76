#include "gradients/HandleSeparation.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <set>
#include <utility>

#include "canvas/CanvasInteractionMath.h"

namespace pictova {
namespace {

// Exact equality (QPointF's == is fuzzy).
bool sameSpot(QPointF a, QPointF b) { return a.x() == b.x() && a.y() == b.y(); }

// Placed handles by grid cell. A cell is at least `spacing` wide, so every
// handle closer than `spacing` to a spot lies in the spot's cell or a neighbour.
class PlacedGrid {
 public:
  PlacedGrid(double spacing, QSizeF size)
      : spacing_(spacing),
        near_(spacing * spacing * (1 - 1e-9)),
        far_(spacing * spacing * (1 + 1e-9)),
        cell_(std::max({spacing, size.width() / 256, size.height() / 256})),
        columns_(cellsAcross(size.width())),
        rows_(cellsAcross(size.height())),
        cells_(static_cast<std::size_t>(columns_ * rows_)) {}

  bool isFree(QPointF spot) {
    // Neighbouring candidates of a ring are usually blocked by the same handle.
    if (lastBlocker_ && closerThanSpacing(spot, *lastBlocker_)) return false;
    const auto [cx, cy] = cellOf(spot);
    for (int y = std::max(cy - 1, 0); y <= std::min(cy + 1, rows_ - 1); ++y)
      for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, columns_ - 1); ++x)
        for (QPointF other : cells_[static_cast<std::size_t>(y * columns_ + x)])
          if (closerThanSpacing(spot, other)) {
            lastBlocker_ = other;
            return false;
          }
    return true;
  }

  void add(QPointF spot) {
    const auto [cx, cy] = cellOf(spot);
    auto& cell = cells_[static_cast<std::size_t>(cy * columns_ + cx)];
    // A handle kept on top of another changes no later answer.
    if (std::find(cell.begin(), cell.end(), spot) == cell.end()) cell.push_back(spot);
  }

 private:
  int cellsAcross(double length) const {
    return length > 0 ? static_cast<int>(std::ceil(length / cell_)) + 1 : 1;
  }
  // Spots lie on the surface; anything else (a non-finite spot) counts as cell 0.
  std::pair<int, int> cellOf(QPointF p) const {
    auto index = [this](double v, int cells) {
      const double i = std::floor(v / cell_);
      return i >= 0 && i < cells ? static_cast<int>(i) : 0;
    };
    return {index(p.x(), columns_), index(p.y(), rows_)};
  }
  // The canvas compares QLineF lengths; squared distances decide the clear
  // cases quickly and the length decides the ones at the border.
  bool closerThanSpacing(QPointF a, QPointF b) const {
    const double dx = a.x() - b.x(), dy = a.y() - b.y();
    const double squared = dx * dx + dy * dy;
    if (squared < near_) return true;
    if (squared > far_) return false;
    return QLineF(a, b).length() < spacing_;
  }

  double spacing_;
  double near_;
  double far_;
  double cell_;
  int columns_;
  int rows_;
  std::vector<std::vector<QPointF>> cells_;
  std::optional<QPointF> lastBlocker_;
};

// The surface in small squares, each marked once it lies wholly within
// `spacing` of a placed handle (with a margin far above rounding), so that
// any spot in it is taken without measuring. Once the surface is full, most
// candidates of the ring search land in such squares.
class CoveredSquares {
 public:
  CoveredSquares(double spacing, QSizeF size) : square_(spacing / 8) {
    const double across = std::ceil(size.width() / square_) + 1;
    const double down = std::ceil(size.height() / square_) + 1;
    // Without a usable surface (or for a huge one) every spot is measured.
    if (!(across >= 1 && down >= 1 && across * down <= 1 << 20)) return;
    columns_ = static_cast<int>(across);
    rows_ = static_cast<int>(down);
    radiusSquared_ = spacing * spacing * (1 - 1e-6);
    covered_.assign(static_cast<std::size_t>(columns_ * rows_), false);
  }

  bool covers(QPointF spot) const {
    if (covered_.empty()) return false;
    const double x = std::floor(spot.x() / square_), y = std::floor(spot.y() / square_);
    if (!(x >= 0 && x < columns_ && y >= 0 && y < rows_)) return false;
    return covered_[static_cast<std::size_t>(static_cast<int>(y) * columns_ + static_cast<int>(x))];
  }

  void add(QPointF handle, double spacing) {
    if (covered_.empty() || !std::isfinite(handle.x()) || !std::isfinite(handle.y())) return;
    auto span = [&](double centre, int count) {
      const double first = std::floor((centre - spacing) / square_);
      const double last = std::floor((centre + spacing) / square_);
      return std::pair(static_cast<int>(std::clamp(first, 0.0, count - 1.0)),
                       static_cast<int>(std::clamp(last, 0.0, count - 1.0)));
    };
    // The farthest corner of a square decides: the disc holds the square when it holds them all.
    auto farthest = [this](int index, double centre) {
      const double near = index * square_ - centre, far = (index + 1) * square_ - centre;
      return std::max(near * near, far * far);
    };
    const auto [left, right] = span(handle.x(), columns_);
    const auto [top, bottom] = span(handle.y(), rows_);
    for (int y = top; y <= bottom; ++y) {
      const double dy = farthest(y, handle.y());
      if (dy >= radiusSquared_) continue;
      for (int x = left; x <= right; ++x)
        if (dy + farthest(x, handle.x()) < radiusSquared_)
          covered_[static_cast<std::size_t>(y * columns_ + x)] = true;
    }
  }

 private:
  double square_;
  int columns_ = 0;
  int rows_ = 0;
  double radiusSquared_ = 0;
  std::vector<bool> covered_;
};

}  // namespace

std::vector<QPointF> separateHandles(const std::vector<QPointF>& points, QSizeF surfaceSize,
                                     double inset, double spacing) {
  auto clamp = [&](QPointF p) {
    return CanvasInteractionMath::clampGradientPoint(p, surfaceSize, inset);
  };
  std::vector<QPointF> placed;
  placed.reserve(points.size());
  const double side = std::max(surfaceSize.width(), surfaceSize.height());
  if (!(spacing > 0) || !std::isfinite(spacing) || !std::isfinite(side)) {
    for (QPointF p : points) placed.push_back(clamp(p));
    return placed;
  }
  const int rings = static_cast<int>(
      std::clamp(std::ceil(side / spacing) + 1, 2.0, static_cast<double>(maxHandleRings)));
  PlacedGrid grid(spacing, surfaceSize);
  CoveredSquares covered(spacing, surfaceSize);
  auto isFree = [&](QPointF spot) { return !covered.covers(spot) && grid.isFree(spot); };
  // Handles only ever get added, so a spot once taken stays taken: a target
  // whose whole search failed fails again, and is kept where it is.
  // (Targets are clamped, so never NaN, and order exactly.)
  std::set<std::pair<double, double>> failedTargets;
  // The offsets of ring k, in the canvas's order, worked out once.
  std::vector<std::vector<QPointF>> offsets;
  auto ring = [&](int k) -> const std::vector<QPointF>& {
    while (static_cast<int>(offsets.size()) < k) {
      const int n = static_cast<int>(offsets.size()) + 1;
      const int count = 8 * n;
      std::vector<QPointF> around;
      around.reserve(static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i) {
        const double angle = 2 * std::numbers::pi * i / count;
        around.push_back(QPointF(std::cos(angle), std::sin(angle)) * (n * spacing));
      }
      offsets.push_back(std::move(around));
    }
    return offsets[static_cast<std::size_t>(k - 1)];
  };
  for (QPointF p : points) {
    const QPointF target = clamp(p);
    std::optional<QPointF> chosen;
    const bool failedBefore = failedTargets.contains({target.x(), target.y()});
    if (!failedBefore && isFree(target)) chosen = target;
    // Candidates pressed against an edge repeat; a repeat has the same answer.
    std::optional<QPointF> previous;
    for (int k = 1; !failedBefore && !chosen && k <= rings; ++k) {
      for (QPointF offset : ring(k)) {
        const QPointF candidate = clamp(target + offset);
        if (previous && sameSpot(candidate, *previous)) continue;
        previous = candidate;
        if (isFree(candidate)) {
          chosen = candidate;
          break;
        }
      }
    }
    if (!chosen && !failedBefore) failedTargets.emplace(target.x(), target.y());
    placed.push_back(chosen.value_or(target));
    grid.add(placed.back());
    covered.add(placed.back(), spacing);
  }
  return placed;
}

}  // namespace pictova
