/*
 * Computes structural changes to the layer stack as LayerEdit values, leaving the given project
 * and selection as they are. An operation copies the project, changes the copy and passes the old
 * and new states to editBetween; when it has nothing to do it returns an empty edit instead. Index
 * 0 is the bottom of the stack and the last index the top, so copies are appended to land on top.
 * Both deletions mark layers by position and share removingLayers, which ends in
 * replaceLayersAfterRemoval. That function and maskSelectedLayers work in place on what the caller
 * hands them.
 */
#include "layers/LayerStructureOperations.h"

#include <algorithm>
#include <cstdint>

#include "model/LocalizedText.h"
#include "model/SizeLimit.h"

namespace pictova {

namespace {

// The offset of Duplicate Selection's copies, in artboard units.
constexpr double duplicateOffsetX = 24;
constexpr double duplicateOffsetY = -24;

LayerSelection selecting(const Uuid& id) { return {.ids = {id}, .primary = id}; }

// The edit of an operation whose copies would take the design past its limits.
LayerEdit refusedBeyondLimits() {
  LayerEdit refused;
  refused.beyondLimits = true;
  return refused;
}

// Removes the layers `doomed` marks. Identifiers that no layer carries any
// more leave the selection; a primary layer that went gives way to the
// topmost selected one.
LayerEdit removingLayers(const IconProject& project, const LayerSelection& selection,
                         const std::vector<bool>& doomed) {
  IconProject next = project;
  SharedList<IconLayer> remaining;
  std::set<Uuid> removed;
  // `doomed` runs parallel to project.layers and needs one flag for each layer. Marking by
  // position rather than by identifier lets one of two layers with the same identifier go while
  // the other stays.
  for (std::size_t i = 0; i < project.layers.size(); ++i) {
    if (doomed[i])
      removed.insert(project.layers[i].id);
    else
      remaining.push_back(project.layers[i]);
  }
  // An identifier that a surviving layer still carries is taken back out. With layers A, A, B and
  // only the first A doomed, `removed` starts as {A} and ends empty, so A stays selected.
  for (const auto& layer : remaining) removed.erase(layer.id);
  replaceLayersAfterRemoval(next, std::move(remaining));

  LayerSelection nextSelection = selection;
  for (const auto& id : removed) nextSelection.ids.erase(id);
  // The fallback is chosen from the reduced stack and the reduced identifiers, so this has to come
  // after both are updated. A primary layer that survived is left alone.
  if (nextSelection.primary && removed.contains(*nextSelection.primary))
    nextSelection.primary = fallbackPrimary(next, nextSelection.ids);
  return editBetween(project, selection, std::move(next), std::move(nextSelection));
}

}  // namespace

void replaceLayersAfterRemoval(IconProject& project, SharedList<IconLayer> remaining) {
  // The set must be complete before any reference is checked: a mask made by maskSelectedLayers
  // lies above the layers it masks, so a single pass from the bottom would clear references that
  // are still good.
  std::set<Uuid> present;
  for (const auto& layer : remaining) present.insert(layer.id);
  for (auto& layer : remaining)
    if (layer.maskLayerID && !present.contains(*layer.maskLayerID)) layer.maskLayerID.reset();
  project.layers = std::move(remaining);
}

LayerEdit duplicateLayer(const IconProject& project, const LayerSelection& selection,
                         const Uuid& rowLayerID) {
  const auto index = layerIndex(project.layers, rowLayerID);
  if (!index) return {};
  IconProject next = project;
  IconLayer copy = project.layers[*index];
  // The copy needs its own identifier, as selection, masks and lookups go by it. Its groupID is
  // kept, so it joins the group of its source.
  copy.id = Uuid::generate();
  copy.name = localizedFormat("%@ Copy", {copy.name});
  copy.maskLayerID.reset();
  // Checked against the current layer count before the copy is appended; a refusal carries just
  // the beyondLimits flag and no changed project.
  if (!layersWithinLimits({copy}, project.layers.size())) return refusedBeyondLimits();
  next.layers.push_back(copy);
  return editBetween(project, selection, std::move(next), selecting(copy.id));
}

LayerEdit duplicateSelection(const IconProject& project, const LayerSelection& selection) {
  // Collected by walking the stack rather than the selection set, so the sources are in
  // bottom-to-top order and selected identifiers without a layer drop out.
  SharedList<IconLayer> sources;
  std::set<Uuid> groupIDs;
  for (const auto& layer : project.layers) {
    if (!selection.ids.contains(layer.id)) continue;
    sources.push_back(layer);
    if (layer.groupID) groupIDs.insert(*layer.groupID);
  }
  if (sources.empty()) return {};
  // A group is copied as soon as one of its members is selected, even if its other members are
  // not.
  SharedList<LayerGroup> groups;
  for (const auto& group : project.groups)
    if (groupIDs.contains(group.id)) groups.push_back(group);

  auto [layerCopies, groupCopies] =
      IconProject::duplicateLayers(sources, groups, duplicateOffsetX, duplicateOffsetY);
  if (!layersWithinLimits(layerCopies, project.layers.size())) return refusedBeyondLimits();
  IconProject next = project;
  next.groups.insert(next.groups.end(), groupCopies.begin(), groupCopies.end());
  // back() needs at least one copy, which the early return for empty sources provides for; the
  // copies are appended in this order, so the last one ends up topmost.
  LayerSelection nextSelection{.ids = {}, .primary = layerCopies.back().id};
  for (const auto& copy : layerCopies) nextSelection.ids.insert(copy.id);
  next.layers.insert(next.layers.end(), layerCopies.begin(), layerCopies.end());
  return editBetween(project, selection, std::move(next), std::move(nextSelection));
}

LayerEdit groupSelection(const IconProject& project, const LayerSelection& selection) {
  // A group that no layer would carry is left unmade.
  const bool tagsALayer =
      std::any_of(project.layers.begin(), project.layers.end(),
                  [&](const IconLayer& l) { return selection.ids.contains(l.id); });
  // The size counts selected identifiers, including those that no layer carries; the second test
  // makes sure at least one layer gets the tag.
  if (selection.ids.size() < 2 || !tagsALayer) return {};
  IconProject next = project;
  // The number is the current group count plus one, so a project with two groups gets number 3.
  // Layers refer to the group by its identifier, so the name need not be unique.
  LayerGroup group{
      .id = Uuid::generate(),
      .name = localizedFormat("Group %@", {static_cast<std::int64_t>(project.groups.size()) + 1}),
      .stylePresetID = std::nullopt};
  next.groups.push_back(group);
  // A layer has one groupID, so a member of another group switches to the new one; the entry of
  // its former group stays in the project.
  for (auto& layer : next.layers)
    if (selection.ids.contains(layer.id)) layer.groupID = group.id;
  return editBetween(project, selection, std::move(next), selection);
}

LayerEdit ungroupLayer(const IconProject& project, const LayerSelection& selection,
                       const Uuid& rowLayerID) {
  const auto index = layerIndex(project.layers, rowLayerID);
  if (!index || !project.layers[*index].groupID) return {};
  const Uuid groupID = *project.layers[*index].groupID;
  IconProject next = project;
  for (auto& layer : next.layers)
    if (layer.groupID == groupID) layer.groupID.reset();
  next.groups.eraseIf([&](const LayerGroup& group) { return group.id == groupID; });
  return editBetween(project, selection, std::move(next), selection);
}

std::optional<Uuid> maskSelectedLayers(SharedList<IconLayer>& layers, const std::set<Uuid>& ids) {
  std::vector<std::size_t> selected;
  for (std::size_t i = 0; i < layers.size(); ++i)
    if (ids.contains(layers[i].id)) selected.push_back(i);
  // The positions are in ascending order, so the last is the topmost. With positions 1, 3 and 4
  // selected, layer 4 becomes the mask, layers 1 and 3 refer to it, and the identifier of layer 3
  // is returned.
  if (selected.size() < 2) return std::nullopt;
  IconLayer& mask = layers[selected.back()];
  // The new mask may itself have been masked, even by one of the layers it is about to mask;
  // clearing its reference keeps the two from masking each other.
  mask.maskLayerID.reset();
  for (std::size_t k = 0; k + 1 < selected.size(); ++k) layers[selected[k]].maskLayerID = mask.id;
  return layers[selected[selected.size() - 2]].id;
}

LayerEdit maskWithTopLayer(const IconProject& project, const LayerSelection& selection) {
  // maskSelectedLayers edits in place, so it gets the layers of a copy, which is dropped when it
  // returns none.
  IconProject next = project;
  const auto topmostMasked = maskSelectedLayers(next.layers, selection.ids);
  if (!topmostMasked) return {};
  return editBetween(project, selection, std::move(next),
                     {.ids = selection.ids, .primary = topmostMasked});
}

LayerEdit releaseMask(const IconProject& project, const LayerSelection& selection,
                      const Uuid& rowLayerID) {
  const auto index = layerIndex(project.layers, rowLayerID);
  if (!index) return {};
  IconProject next = project;
  next.layers[*index].maskLayerID.reset();
  return editBetween(project, selection, std::move(next), selection);
}

LayerEdit moveLayerBy(const IconProject& project, const LayerSelection& selection,
                      const Uuid& rowLayerID, int offset) {
  const auto index = layerIndex(project.layers, rowLayerID);
  if (!index) return {};
  // Computed as a signed value: index 0 with offset -1 gives -1 and is rejected below, where an
  // unsigned index would wrap round to a huge number.
  const auto target = static_cast<std::ptrdiff_t>(*index) + offset;
  if (target < 0 || target >= static_cast<std::ptrdiff_t>(project.layers.size())) return {};
  IconProject next = project;
  std::swap(next.layers[*index], next.layers[static_cast<std::size_t>(target)]);
  return editBetween(project, selection, std::move(next), selecting(rowLayerID));
}

LayerEdit moveLayerToEnd(const IconProject& project, const LayerSelection& selection,
                         const Uuid& rowLayerID, bool toFront) {
  const auto index = layerIndex(project.layers, rowLayerID);
  if (!index) return {};
  IconProject next = project;
  auto layer = next.layers.begin() + static_cast<std::ptrdiff_t>(*index);
  // Rotating shifts the layers in between by one place and keeps their order. From A, B, C, D,
  // moving B to the front gives A, C, D, B, and moving it to the back gives B, A, C, D.
  if (toFront)
    std::rotate(layer, layer + 1, next.layers.end());
  else
    std::rotate(next.layers.begin(), layer, layer + 1);
  return editBetween(project, selection, std::move(next), selecting(rowLayerID));
}

LayerEdit deleteLayer(const IconProject& project, const LayerSelection& selection,
                      const Uuid& rowLayerID) {
  const auto index = layerIndex(project.layers, rowLayerID);
  if (!index || project.layers[*index].isLocked) return {};
  std::vector<bool> doomed(project.layers.size(), false);
  doomed[*index] = true;
  return removingLayers(project, selection, doomed);
}

LayerEdit deleteSelection(const IconProject& project, const LayerSelection& selection) {
  std::vector<bool> doomed;
  for (const auto& layer : project.layers)
    doomed.push_back(selection.ids.contains(layer.id) && !layer.isLocked);
  // A selection of locked layers alone stops here. In a mixed one, the locked layers are never
  // marked, so their identifiers stay in the selection.
  if (std::find(doomed.begin(), doomed.end(), true) == doomed.end()) return {};
  return removingLayers(project, selection, doomed);
}

}  // namespace pictova
