#pragma once

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "canvas/CanvasAlignmentGuides.h"
#include "canvas/CanvasInteractionMath.h"
#include "model/IconLayer.h"

namespace pictova {

// A dragged frame after snapping, with the guide lines that pulled it.
struct CanvasSnapResult {
  LayerTransform transform;
  CanvasAlignmentGuides guides;

  bool operator==(const CanvasSnapResult&) const = default;
};

// Pulls a dragged frame onto the artboard's edges and centre line or the edges
// and centres of `others` within `threshold` units; without such a line, onto
// the 16-unit grid. A locked drag axis leaves the other coordinate alone.
CanvasSnapResult snapTransform(const LayerTransform& transform, bool enabled,
                               const std::vector<LayerTransform>& others,
                               std::optional<CanvasInteractionMath::DragAxis> axis,
                               double threshold);

// The (offset, guide) of the closest candidate to one of the three moving lines
// within the threshold; ties go to the earlier line, then the lower candidate.
std::optional<std::pair<double, double>> nearestGuideOffset(const std::array<double, 3>& lines,
                                                            const std::vector<double>& candidates,
                                                            double threshold);

// The smallest offset (within −8…8) that puts one of the lines on the 16-unit grid.
double gridSnapOffset(const std::array<double, 3>& lines);

}  // namespace pictova
