#pragma once

#include <optional>
#include <set>

#include "model/IconProject.h"
#include "model/Uuid.h"
#include "ui/Binding.h"

namespace pictova {

// Where "Align to canvas" moves each layer: to an edge or a centre line of the
// 1024-unit artboard, by the layer's rotated frame.
enum class LayerCanvasAlignment { left, horizontalCenter, right, top, verticalCenter, bottom };

// `transform` moved so that its rotated bounding box meets the artboard as
// `alignment` asks; only x or y changes.
LayerTransform alignedToCanvas(const LayerTransform& transform, LayerCanvasAlignment alignment);

// The project with every target layer aligned by itself: the unlocked layers
// of `selectedLayerIDs`, or else the unlocked primary `selection`. Nothing
// when there is no target.
std::optional<IconProject> projectAlignedToCanvas(const IconProject& project,
                                                  const std::set<Uuid>& selectedLayerIDs,
                                                  const std::optional<Uuid>& selection,
                                                  LayerCanvasAlignment alignment);

// Aligns the selection and writes the project once, so the whole alignment is
// one edit (one undo step).
void alignSelectionToCanvas(LayerCanvasAlignment alignment, const Binding<IconProject>& project,
                            const Binding<std::optional<Uuid>>& selection,
                            const Binding<std::set<Uuid>>& selectedLayerIDs);

}  // namespace pictova
