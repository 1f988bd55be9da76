#include "gradients/HandleSeparation.h"

#include <QLineF>
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "canvas/CanvasInteractionMath.h"

namespace pictova {
namespace {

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

  bool isFree(QPointF spot) const {
    const auto [cx, cy] = cellOf(spot);
    for (int y = std::max(cy - 1, 0); y <= std::min(cy + 1, rows_ - 1); ++y)
      for (int x = std::max(cx - 1, 0); x <= std::min(cx + 1, columns_ - 1); ++x)
        for (QPointF other : cells_[static_cast<std::size_t>(y * columns_ + x)])
          if (closerThanSpacing(spot, other)) return false;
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
    if (grid.isFree(target)) chosen = target;
    for (int k = 1; !chosen && k <= rings; ++k) {
      for (QPointF offset : ring(k)) {
        const QPointF candidate = clamp(target + offset);
        if (grid.isFree(candidate)) {
          chosen = candidate;
          break;
        }
      }
    }
    placed.push_back(chosen.value_or(target));
    grid.add(placed.back());
  }
  return placed;
}

}  // namespace pictova
