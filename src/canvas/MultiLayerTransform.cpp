/*
 * Moves, duplicates and rotates several selected layers together during a gesture. Each kind of
 * gesture keeps a table of the transforms it started from, and every call computes the new
 * transforms from that table and the whole distance or angle so far, then writes the project
 * through the bindings. A table that is not empty marks its gesture as under way, so the last call
 * must come with `ended`, or reset() must follow, before an unrelated gesture begins.
 */
#include "canvas/MultiLayerTransform.h"

#include <cmath>
#include <numbers>

#include "canvas/LayerStack.h"

namespace pictova {

namespace {

constexpr double artboardUnits = 1024;

// The stored start stays while the same layers take part; otherwise the
// gesture starts again from where the layers are now.
const TransformTable& startTable(TransformTable& stored, const TransformTable& current) {
  auto sameIDs = [&] {
    return std::equal(stored.begin(), stored.end(), current.begin(), current.end(),
                      [](const auto& a, const auto& b) { return a.first == b.first; });
  };
  // A layer locked, removed or newly selected during the gesture changes the IDs, and the table is
  // taken anew.
  if (stored.empty() || !sameIDs()) stored = current;
  return stored;
}

bool appliesTo(const std::set<Uuid>& selection, const Uuid& layer) {
  return selection.size() >= 2 && selection.contains(layer);
}

}  // namespace

MultiLayerTransform::MultiLayerTransform(CanvasSelectionBindings bindings,
                                         Binding<CanvasAlignmentGuides> guides)
    : bindings_(std::move(bindings)), guides_(std::move(guides)) {}

TransformTable MultiLayerTransform::participating(const IconProject& project) const {
  const std::set<Uuid> selection = bindings_.selection();
  TransformTable table;
  // Locked layers stay selected but are left out, so the table can be smaller than the selection.
  for (const IconLayer& layer : project.layers)
    if (selection.contains(layer.id) && !layer.isLocked) table.emplace(layer.id, layer.transform);
  return table;
}

void MultiLayerTransform::write(IconProject project, const TransformTable& transforms) {
  // Only the layers that move get copies of their own.
  auto moved = [&](const IconLayer& layer) {
    const auto found = transforms.find(layer.id);
    return found != transforms.end() && !(found->second == layer.transform);
  };
  project.layers.editWhere(moved,
                           [&](IconLayer& layer) { layer.transform = transforms.at(layer.id); });
  // A call that changes nothing sets nothing, so the binding sees no empty edit.
  if (!(project == bindings_.project())) bindings_.project.set(project);
}

bool MultiLayerTransform::translateSelection(const Uuid& layer, QSizeF translation, double scale,
                                             bool ended) {
  if (!appliesTo(bindings_.selection(), layer)) return false;
  const IconProject project = bindings_.project();
  // `start` refers to the stored table, so it must be used before the clear below. Translations of
  // 10 and then 15 are both measured from it and do not add up to 25.
  const TransformTable& start = startTable(multiDragStart_, participating(project));
  write(project, CanvasInteractionMath::translateClamped(start, translation, scale, artboardUnits));
  if (ended) {
    multiDragStart_.clear();
    guides_.set(CanvasAlignmentGuides::empty());
  }
  return true;
}

bool MultiLayerTransform::duplicateAndTranslateSelection(const Uuid& layer, QSizeF translation,
                                                         double scale, bool ended) {
  IconProject project = bindings_.project();
  // Only the first call makes copies; later ones find the table filled and just move them,
  // whatever the selection is by then.
  if (optionDragStart_.empty()) {
    std::set<Uuid> selection = bindings_.selection();
    const std::set<Uuid> sourceIDs = selection.contains(layer) ? selection : std::set<Uuid>{layer};
    SharedList<IconLayer> sources;
    // `project` is a local copy: originals put back here reach the document only with the write
    // below, together with the copies.
    for (IconLayer& candidate : project.layers) {
      if (!sourceIDs.contains(candidate.id)) continue;
      // Alt pressed part-way through a move: the originals return to the start.
      if (auto moved = multiDragStart_.find(candidate.id); moved != multiDragStart_.end())
        candidate.transform = moved->second;
      sources.push_back(candidate);
    }
    if (sources.empty()) return false;
    // Copies the design has no room for are not made, and nothing moves.
    if (bindings_.admitsLayers && !bindings_.admitsLayers(sources, project.layers.size()))
      return true;
    // Cleared only now, as the loop above needed the originals' starts and a refusal must leave
    // them for the next call.
    multiDragStart_.clear();
    SharedList<LayerGroup> sourceGroups;
    for (const LayerGroup& group : project.groups) {
      // Groups of the copied layers are duplicated too, each once however many of its layers are
      // copied.
      if (std::any_of(sources.begin(), sources.end(),
                      [&](const IconLayer& source) { return source.groupID == group.id; }))
        sourceGroups.push_back(group);
    }
    auto [copies, groupCopies] = IconProject::duplicateLayers(sources, sourceGroups, 0, 0);
    project.groups.insert(project.groups.end(), groupCopies.begin(), groupCopies.end());
    project.layers.insert(project.layers.end(), copies.begin(), copies.end());
    // The last copy is the fallback; the loop replaces it with the copy of the dragged layer,
    // pairing sources and copies by index.
    optionDragPrimaryID_ = copies.back().id;
    for (std::size_t i = 0; i < sources.size(); ++i) {
      if (sources[i].id == layer) optionDragPrimaryID_ = copies[i].id;
      optionDragStart_.emplace(copies[i].id, copies[i].transform);
      // Originals that were selected stay so during the drag; finishOptionDrag() narrows the
      // selection to the copies.
      selection.insert(copies[i].id);
    }
    // The copies go into the document with their first move, then join the selection.
    write(project, CanvasInteractionMath::translateClamped(optionDragStart_, translation, scale,
                                                           artboardUnits));
    bindings_.selection.set(selection);
  } else {
    write(project, CanvasInteractionMath::translateClamped(optionDragStart_, translation, scale,
                                                           artboardUnits));
  }
  guides_.set(CanvasAlignmentGuides::empty());
  if (ended) finishOptionDrag();
  return true;
}

void MultiLayerTransform::finishOptionDrag() {
  // reset() also comes here when nothing was duplicated, and the selection must then stay as it
  // is.
  if (optionDragStart_.empty()) {
    optionDragPrimaryID_.reset();
    return;
  }
  std::set<Uuid> copies;
  for (const auto& [id, transform] : optionDragStart_) copies.insert(id);
  std::optional<Uuid> primary = optionDragPrimaryID_;
  if (!primary)
    primary = topmostLayerID(bindings_.project().layers,
                             [&](const Uuid& id) { return copies.contains(id); });
  bindings_.writeSelection(copies, primary);
  optionDragStart_.clear();
  optionDragPrimaryID_.reset();
}

double MultiLayerTransform::snappedRotationAngle(double degrees) {
  return CanvasInteractionMath::roundedToMultiple(degrees, 10);
}

bool MultiLayerTransform::rotateSelection(const Uuid& layer, QPointF start, QPointF current,
                                          double scale, bool ended, CanvasModifiers modifiers) {
  if (!appliesTo(bindings_.selection(), layer)) return false;
  const IconProject project = bindings_.project();
  const TransformTable& table = startTable(multiRotationStart_, participating(project));
  // With locked layers left out, a selection of two may leave one to turn. The table just stored
  // is dropped, so that no rotation seems under way.
  if (table.size() < 2) {
    multiRotationStart_.clear();
    return false;
  }
  // Taken from the starting transforms, the centre stays put while the layers turn around it.
  const QPointF centre = selectionBoundsCenter(table);
  // Layer y runs up from the artboard's bottom, the pointer's y runs down: a centre at y 256 and
  // scale 0.5 lies at (1024 - 256) * 0.5 = 384.
  const QPointF v(centre.x() * scale, (artboardUnits - centre.y()) * scale);
  const double a0 = std::atan2(start.y() - v.y(), start.x() - v.x());
  const double a1 = std::atan2(current.y() - v.y(), current.x() - v.x());
  // With y running down, a pointer going from right of the centre to below it gives +90. Crossing
  // the left side wraps: from 170 to -170 gives -340, the same orientation as 20.
  double delta = (a1 - a0) * 180 / std::numbers::pi;
  // The whole angle since the start is snapped, not each step, so small pointer moves still add up
  // to the next stop.
  if (modifiers.shift) delta = snappedRotationAngle(delta);
  write(project, rotateTransformsAboutCenter(table, delta));
  guides_.set(CanvasAlignmentGuides::empty());
  if (ended) multiRotationStart_.clear();
  return true;
}

void MultiLayerTransform::reset() {
  multiDragStart_.clear();
  multiRotationStart_.clear();
  // Copies already in the document are kept and become the selection; nothing is moved back to its
  // start.
  finishOptionDrag();
  guides_.set(CanvasAlignmentGuides::empty());
}

}  // namespace pictova
