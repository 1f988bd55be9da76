#pragma once

#include <optional>
#include <vector>

#include "layers/LayerEdit.h"
#include "model/SharedList.h"

namespace pictova {

// Where a dragged layer would land: directly above the target row in the list
// (over the target layer in the stack), or directly below it when dropAfter.
struct LayerDropIndicator {
  Uuid targetID;
  bool dropAfter = false;

  bool operator==(const LayerDropIndicator&) const = default;
};

// Row-relative y (points, downward from the row's top) from which a layer
// drag lands below the row, and from which dropped files go under the row's
// layer. The two differ by a point; both count y = 22.5 as the row's lower part
// for a reorder but its upper part for files.
inline constexpr double reorderDropThreshold = 22;
inline constexpr double fileDropThreshold = 23;

// A row takes a reorder drop only of another row's layer.
bool acceptsDrop(const std::optional<Uuid>& draggedLayerID, const Uuid& targetID);

// The indicator for a drag at row-relative y over the target row, or none
// when the row does not take the drop.
std::optional<LayerDropIndicator> dropIndicator(const std::optional<Uuid>& draggedLayerID,
                                                const Uuid& targetID, double y);

// The layers (bottom first) with `moving` placed over the target layer, or
// under it when dropAfter. The first layer with each identifier is the one
// meant; the result always holds exactly the input's layers, even when
// identifiers repeat. Unknown identifiers or moving == target leave the order.
SharedList<IconLayer> reorderLayers(const SharedList<IconLayer>& layers, const Uuid& moving,
                                     const Uuid& target, bool dropAfter);

// Applies a drop: the new order, with the moved layer selected alone and
// primary; no change when the order stays the same.
LayerEdit reorderDraggedLayer(const IconProject& project, const LayerSelection& selection,
                              const Uuid& dragged, const Uuid& target, bool dropAfter);

// Where files dropped at row-relative y on a row go in the project's layers:
// over the row's layer on its upper part, under it otherwise; none when the
// row's layer is gone.
std::optional<std::size_t> fileDropInsertionIndex(const IconProject& project,
                                                  const Uuid& rowLayerID, double y);

}  // namespace pictova
