/*
 * Computes the edits for starting and committing an in-place rename, where starting on one row
 * first commits a rename left open on another.
 */
#include "layers/LayerRename.h"

#include "model/TextUtilities.h"

namespace pictova {

RenameStep beginRename(const IconProject& project, const LayerSelection& selection,
                       const RenameState& rename, const Uuid& rowLayerID) {
  RenameStep step;
  if (rename.renamingLayerID && *rename.renamingLayerID != rowLayerID)
    step = commitRename(project, selection, rename, *rename.renamingLayerID);
  // Works on the committed project if there is one, so the steps below build on the other row's
  // new name.
  const IconProject& current = step.edit.project ? *step.edit.project : project;
  const auto index = layerIndex(current.layers, rowLayerID);
  if (!index) return step;
  if (LayerSelection only{.ids = {rowLayerID}, .primary = rowLayerID}; only != selection)
    step.edit.selection = only;
  step.rename = {.renamingLayerID = rowLayerID, .renameDraft = current.layers[*index].name};
  return step;
}

RenameStep commitRename(const IconProject& project, const LayerSelection& selection,
                        const RenameState& rename, const Uuid& layerID) {
  const std::string name = trimmedWhitespace(rename.renameDraft);
  const auto index = layerIndex(project.layers, layerID);
  // An empty name or a vanished layer gives no edit, but the empty state returned still closes the
  // field.
  if (name.empty() || !index) return {};
  IconProject next = project;
  next.layers[*index].name = name;
  return {.edit = editBetween(project, selection, std::move(next), selection), .rename = {}};
}

}  // namespace pictova
