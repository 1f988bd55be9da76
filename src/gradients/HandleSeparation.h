#pragma once

#include <QPointF>
#include <QSizeF>
#include <vector>

namespace pictova {

// CanvasInteractionMath::separateOverlappingPoints with the same results, for
// the many handles of a freeform gradient: the "is this spot free" test looks
// only at the grid cells around the spot instead of at every handle placed so
// far, and the ring search is bounded (at most maxRings rings, whatever the
// ratio of surface size to spacing).
std::vector<QPointF> separateHandles(const std::vector<QPointF>& points, QSizeF surfaceSize,
                                     double inset, double spacing);

inline constexpr int maxHandleRings = 256;

}  // namespace pictova
