#pragma once

#include <QMarginsF>
#include <vector>

#include "model/IconLayer.h"
#include "model/SharedList.h"

namespace pictova {

// True when the rotated bounds of a visible layer reach strictly beyond the
// artboard; bounds that only touch an edge stay inside.
bool layersExceedArtboard(const SharedList<IconLayer>& layers);

// Scroll margins in points around the artboard (left is the leading side) that
// leave room for visible artwork hanging over its edges, at `scale` points per unit.
QMarginsF artboardOverflowInsets(const SharedList<IconLayer>& layers, double scale);

}  // namespace pictova
