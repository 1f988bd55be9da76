/*
 * Aligns layers by computing new centre positions from their rotated half extents.
 * alignSelectionToCanvas() reads the three bindings, projectAlignedToCanvas() picks the targets
 * and edits a copy of the project, and alignedToCanvas() moves one transform. Nothing is written
 * when there is no target.
 */
#include "inspector/LayerCanvasAlignment.h"

namespace pictova {

namespace {

constexpr double artboardSide = 1024;

// An id the project doesn't hold gives false as well, so a stale selection yields no target.
bool isUnlockedLayer(const IconProject& project, const Uuid& id) {
  for (const IconLayer& layer : project.layers)
    if (layer.id == id) return !layer.isLocked;
  return false;
}

}  // namespace

LayerTransform alignedToCanvas(const LayerTransform& transform, LayerCanvasAlignment alignment) {
  // x and y are the layer's centre, so an edge needs the half extent as an inset: with a half
  // width of 100, left gives x = 100 and right gives 1024 - 100 = 924.
  const auto [halfWidth, halfHeight] = transform.rotatedHalfExtents();
  LayerTransform aligned = transform;
  switch (alignment) {
    case LayerCanvasAlignment::left:
      aligned.x = halfWidth;
      break;
    case LayerCanvasAlignment::horizontalCenter:
      aligned.x = artboardSide / 2;
      break;
    case LayerCanvasAlignment::right:
      aligned.x = artboardSide - halfWidth;
      break;
    case LayerCanvasAlignment::top:  // y grows upward
      aligned.y = artboardSide - halfHeight;
      break;
    case LayerCanvasAlignment::verticalCenter:
      aligned.y = artboardSide / 2;
      break;
    case LayerCanvasAlignment::bottom:
      aligned.y = halfHeight;
      break;
  }
  return aligned;
}

std::optional<IconProject> projectAlignedToCanvas(const IconProject& project,
                                                  const std::set<Uuid>& selectedLayerIDs,
                                                  const std::optional<Uuid>& selection,
                                                  LayerCanvasAlignment alignment) {
  std::set<Uuid> targets;
  for (const Uuid& id : selectedLayerIDs)
    if (isUnlockedLayer(project, id)) targets.insert(id);
  // The primary selection counts only when the set gave no unlocked layer, for instance when it is
  // empty or all its layers are locked.
  if (targets.empty() && selection && isUnlockedLayer(project, *selection))
    targets.insert(*selection);
  if (targets.empty()) return std::nullopt;

  IconProject aligned = project;
  for (IconLayer& layer : aligned.layers)
    if (targets.contains(layer.id)) layer.transform = alignedToCanvas(layer.transform, alignment);
  return aligned;
}

void alignSelectionToCanvas(LayerCanvasAlignment alignment, const Binding<IconProject>& project,
                            const Binding<std::optional<Uuid>>& selection,
                            const Binding<std::set<Uuid>>& selectedLayerIDs) {
  if (auto aligned =
          projectAlignedToCanvas(project.get(), selectedLayerIDs.get(), selection.get(), alignment))
    project.set(*aligned);
}

}  // namespace pictova
