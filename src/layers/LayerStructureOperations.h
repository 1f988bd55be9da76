#pragma once

#include <optional>
#include <set>
#include <vector>

#include "layers/LayerEdit.h"
#include "model/SharedList.h"

namespace pictova {

// The operations that change the layer stack's structure from the sidebar.
// Each takes the displayed project and the selection and returns what to
// apply; a row operation acts on the first layer with the row's identifier
// and changes nothing when there is none.

// Gives the project the layer stack left after a removal; a mask reference to
// a layer no longer in the stack is cleared, so no layer stays masked by a
// layer that is gone. Every way of deleting layers (the sidebar, the Delete
// key, Cut) ends here.
void replaceLayersAfterRemoval(IconProject& project, SharedList<IconLayer> remaining);

// A copy of the row's layer on top of the stack, unmasked, selected alone.
// Like every operation that adds copies, refused beyond the design's limits.
LayerEdit duplicateLayer(const IconProject& project, const LayerSelection& selection,
                         const Uuid& rowLayerID);

// Copies of the selected layers and of their groups, moved by (+24, -24), on
// top of the stack; the copies become the selection, the topmost one primary.
LayerEdit duplicateSelection(const IconProject& project, const LayerSelection& selection);

// A new group "Group N" tagging the selected layers (at least two selected).
LayerEdit groupSelection(const IconProject& project, const LayerSelection& selection);

// Dissolves the row layer's group: its members lose the tag, the group goes.
LayerEdit ungroupLayer(const IconProject& project, const LayerSelection& selection,
                       const Uuid& rowLayerID);

// Makes the topmost layer in `ids` the (unmasked) mask of the other layers in
// `ids` and returns the topmost masked layer; with fewer than two such layers
// it returns none and leaves `layers` as it was.
std::optional<Uuid> maskSelectedLayers(SharedList<IconLayer>& layers, const std::set<Uuid>& ids);

// maskSelectedLayers on the selection; the topmost masked layer becomes primary.
LayerEdit maskWithTopLayer(const IconProject& project, const LayerSelection& selection);

// Clears the row layer's mask reference; other layers keep theirs.
LayerEdit releaseMask(const IconProject& project, const LayerSelection& selection,
                      const Uuid& rowLayerID);

// Swaps the row's layer with its neighbour `offset` (+1 up, -1 down) places
// away and selects it alone; nothing happens at the end of the stack.
LayerEdit moveLayerBy(const IconProject& project, const LayerSelection& selection,
                      const Uuid& rowLayerID, int offset);

// Moves the row's layer to the top (toFront) or the bottom and selects it alone.
LayerEdit moveLayerToEnd(const IconProject& project, const LayerSelection& selection,
                         const Uuid& rowLayerID, bool toFront);

// Removes the row's layer unless it is locked.
LayerEdit deleteLayer(const IconProject& project, const LayerSelection& selection,
                      const Uuid& rowLayerID);

// Removes the selected unlocked layers; locked ones stay selected.
LayerEdit deleteSelection(const IconProject& project, const LayerSelection& selection);

}  // namespace pictova
