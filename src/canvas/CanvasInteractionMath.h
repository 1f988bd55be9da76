#pragma once

#include <QPointF>
#include <QSizeF>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "model/IconLayer.h"
#include "model/SharedList.h"
#include "model/Uuid.h"

namespace pictova {

// Layer transforms by layer id, normally captured when a gesture began.
using TransformTable = std::map<Uuid, LayerTransform>;

// The pure geometry behind direct manipulation on the canvas. View points have
// their origin at the artboard's top-left corner with y downward; artboard
// units run 0…1024 with y upward.
namespace CanvasInteractionMath {

// The axis a Shift-constrained drag is locked to.
enum class DragAxis { horizontal, vertical };

// The eight resize handles, clockwise from the top-left corner (raw values 0…7).
enum class ResizeHandle { topLeft, top, topRight, right, bottomRight, bottom, bottomLeft, left };
std::optional<ResizeHandle> resizeHandle(int rawValue);

// Half width and half height of the axis-aligned box around the rotated layer.
QSizeF rotatedHalfExtents(const LayerTransform& transform);

// The ids whose rotated bounds overlap the rectangle spanned by the two points.
// Rectangles that only share an edge or a corner do not overlap; a marquee
// 0.5 pt or less wide or high, or an empty artboard, hits nothing.
std::set<Uuid> layerIDsInMarquee(const TransformTable& candidates, QPointF start, QPointF current,
                                 QSizeF artboardSize);

// Moves every transform by the view translation as one block, held so that
// every centre stays within 0…extent (the upper limit wins when they cross).
TransformTable translateClamped(const TransformTable& start, QSizeF translation, double scale,
                                double extent);

// Keeps a point of a design surface at least `radius` inside its edges.
QPointF clampGradientPoint(QPointF point, QSizeF surfaceSize, double radius);

// Display positions for points so that no two lie closer than `spacing`:
// each point is kept, or moved onto the first free place of rings around it.
std::vector<QPointF> separateOverlappingPoints(const std::vector<QPointF>& points,
                                               QSizeF surfaceSize, double inset, double spacing);

// The nearest multiple of `step`, halves away from zero. Pointer arithmetic
// leaves noise far below a billionth of a step, which must not tip a half.
double roundedToMultiple(double value, double step);

// Removes the layer unless it is locked; returns the layers and the id to select next.
std::pair<SharedList<IconLayer>, std::optional<Uuid>> removeLayerUnlessLocked(
    const SharedList<IconLayer>& layers, const std::optional<Uuid>& id);

}  // namespace CanvasInteractionMath

// The centre of the unrotated bounds of all transforms; (0, 0) for none.
QPointF selectionBoundsCenter(const TransformTable& transforms);

// Turns two or more transforms clockwise on screen about their common centre.
TransformTable rotateTransformsAboutCenter(const TransformTable& transforms, double degrees);

}  // namespace pictova
