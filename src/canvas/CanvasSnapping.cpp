/*
 * Snaps a dragged frame one axis at a time. For an axis the drag may move, snapTransform gathers
 * the lines to align with, and snapAxis tests the frame's two edges and centre against them
 * through nearestGuideOffset. Only when no line is in reach does gridSnapOffset choose the shift,
 * so a guide wins even over a nearer grid line.
 */
#include "canvas/CanvasSnapping.h"

#include <algorithm>
#include <cmath>

namespace pictova {

namespace {

constexpr double gridStep = 16;

// Artboard edges and centre line, then the edges and centre of every other frame.
template <typename Centre, typename Extent>
std::vector<double> candidateLines(const std::vector<LayerTransform>& others, Centre centre,
                                   Extent extent) {
  std::vector<double> lines{0, 512, 1024};
  for (const LayerTransform& other : others) {
    // The stored coordinate is the frame's centre, so a centre of 300 with an extent of 100 gives
    // 250, 300 and 350. Both member pointers must belong to the same axis.
    const double c = other.*centre;
    const double half = other.*extent / 2;
    lines.insert(lines.end(), {c - half, c, c + half});
  }
  std::sort(lines.begin(), lines.end());
  // std::unique drops only adjacent equals, hence the sort before it. The ascending order also
  // lets nearestGuideOffset settle ties on the lower candidate.
  lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
  return lines;
}

// The snapped centre along one axis and the guide that pulled it, if any.
std::pair<double, std::vector<double>> snapAxis(double centre, double size,
                                                const std::vector<double>& candidates,
                                                double threshold) {
  const std::array<double, 3> moving{centre - size / 2, centre, centre + size / 2};
  if (auto guide = nearestGuideOffset(moving, candidates, threshold))
    return {centre + guide->first, {guide->second}};
  // A grid snap reports no guide, so the list stays empty.
  return {centre + gridSnapOffset(moving), {}};
}

}  // namespace

CanvasSnapResult snapTransform(const LayerTransform& transform, bool enabled,
                               const std::vector<LayerTransform>& others,
                               std::optional<CanvasInteractionMath::DragAxis> axis,
                               double threshold) {
  CanvasSnapResult result{transform, CanvasAlignmentGuides::empty()};
  if (!enabled) return result;
  using CanvasInteractionMath::DragAxis;
  // Without a locked axis both tests hold, since an empty optional differs from every value.
  if (axis != DragAxis::vertical) {
    auto candidates = candidateLines(others, &LayerTransform::x, &LayerTransform::width);
    std::tie(result.transform.x, result.guides.vertical) =
        snapAxis(transform.x, transform.width, candidates, threshold);
  }
  if (axis != DragAxis::horizontal) {
    auto candidates = candidateLines(others, &LayerTransform::y, &LayerTransform::height);
    std::tie(result.transform.y, result.guides.horizontal) =
        snapAxis(transform.y, transform.height, candidates, threshold);
  }
  return result;
}

std::optional<std::pair<double, double>> nearestGuideOffset(const std::array<double, 3>& lines,
                                                            const std::vector<double>& candidates,
                                                            double threshold) {
  std::optional<std::pair<double, double>> best;
  for (double line : lines) {
    for (double candidate : candidates) {
      const double d = candidate - line;
      // Written as a negation so that a NaN distance is skipped too; a distance equal to the
      // threshold still counts.
      if (!(std::abs(d) <= threshold)) continue;
      if (!best || std::abs(d) < std::abs(best->first)) best = {d, candidate};
    }
  }
  return best;
}

double gridSnapOffset(const std::array<double, 3>& lines) {
  double best = 0;
  // Needed because the initial 0 would otherwise beat every real offset.
  bool found = false;
  for (double line : lines) {
    // std::round takes halves away from zero.
    const double offset = std::round(line / gridStep) * gridStep - line;
    if (!found || std::abs(offset) < std::abs(best)) best = offset;
    found = true;
  }
  return best;
}

}  // namespace pictova
