#pragma once

#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "canvas/CanvasInteractionMath.h"
#include "model/IconLayer.h"
#include "model/IconProject.h"
#include "model/Uuid.h"

namespace pictova {

// The first layer from the top of the stack (the end of `layers`) whose id
// passes the test; the one rule for every primary-selection fallback.
std::optional<Uuid> topmostLayerID(const SharedList<IconLayer>& layers,
                                   const std::function<bool(const Uuid&)>& test);

// The layers the canvas shows, bottom first: visible and, while an isolation
// set is given, in it. Locked layers count.
std::vector<std::pair<Uuid, LayerTransform>> shownLayerTransforms(
    const SharedList<IconLayer>& layers, const std::set<Uuid>& isolatedLayerIDs);

// The same as a table, the candidates of a marquee.
TransformTable shownTransformTable(const SharedList<IconLayer>& layers,
                                   const std::set<Uuid>& isolatedLayerIDs);

// The project as the artboard draws it: every layer outside a non-empty
// isolation set hidden.
IconProject isolationFiltered(const IconProject& project, const std::set<Uuid>& isolatedLayerIDs);

// Whether a visible layer has a mask, so that the layers must be drawn as one
// composite.
bool hasVisibleMaskedLayer(const SharedList<IconLayer>& layers);

// The ids of every layer tagged with the group.
std::set<Uuid> layerIDsInGroup(const SharedList<IconLayer>& layers, const Uuid& groupID);

}  // namespace pictova
