#pragma once

#include <QPointF>
#include <optional>
#include <vector>

#include "model/IconGradient.h"

namespace pictova {

// Where the design surface shows freeform colour points, and how point drags
// and nudges map back into the gradient. Surface coordinates have their origin
// at the top-left corner and y growing downward; the gradient's own y grows upward.
struct FreeformSurfaceGeometry {
  // Handles stay this far inside every edge and this far apart.
  static constexpr double handleInset = 24;
  static constexpr double handleSpacing = 44;

  // A scale as the surface uses it: absent or non-finite 1, else |s| in 0.05...4.
  static double effectiveScale(std::optional<double> scale);

  // The point of stop `index` (stored order) on a w x h surface, rotated and
  // scaled about the gradient centre like the preview draws it. A stop without
  // both x and y sits on a ring around the centre.
  static QPointF displayedPoint(const IconGradient& gradient, std::size_t index, double width,
                                double height);

  enum class HandleState { normal, overlapped, outside };
  struct Handle {
    Uuid id;
    QPointF raw;    // displayedPoint
    QPointF shown;  // kept inside the margin and apart from earlier handles
    HandleState state = HandleState::normal;
    bool usesProxy = false;  // drawn with the dashed ring
  };
  // One handle per stop, in stored order.
  static std::vector<Handle> layout(const IconGradient& gradient, double width, double height);

  // The gradient's frame when a point drag leaves its dead zone; kept for the whole drag.
  struct DragStart {
    QPointF displayed;
    QPointF center;
    double angle = 0;
    double scaleX = 1;
    double scaleY = 1;
  };
  static DragStart dragStart(const IconGradient& gradient, double width, double height,
                             QPointF shown);
  // The point (x, y in 0...1, y upward) under the handle moved by `translation`
  // from where it was shown; (0.5, 0.5) on an empty surface.
  static QPointF draggedPoint(const DragStart& start, QPointF translation, double width,
                              double height);

  // The gradient with stop `id` at (x, y), both written together; none when
  // the stop has gone.
  static std::optional<IconGradient> withPoint(const IconGradient& gradient, const Uuid& id,
                                               double x, double y);

  enum class Direction { up, down, left, right };
  // A nudge of 0.01 (0.1 with Shift) in the gradient's own axes.
  static std::optional<IconGradient> nudged(const IconGradient& gradient, const Uuid& id,
                                            Direction direction, bool large);
};

}  // namespace pictova
