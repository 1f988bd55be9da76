#pragma once

#include <optional>
#include <string>

#include "layers/LayerEdit.h"

namespace pictova {

// The sidebar's in-place rename: which row shows its rename field and the
// text typed so far ("" while no row is renaming).
struct RenameState {
  std::optional<Uuid> renamingLayerID;
  std::string renameDraft;

  bool operator==(const RenameState&) const = default;
};

// What a rename step asks of the editor, and the rename state after it.
struct RenameStep {
  LayerEdit edit;
  RenameState rename;
};

// Selects the row's layer alone and opens its rename field with its name. A
// rename still open on another row is committed first, so its typing is kept.
RenameStep beginRename(const IconProject& project, const LayerSelection& selection,
                       const RenameState& rename, const Uuid& rowLayerID);

// Gives the layer the trimmed draft as its name (an empty draft keeps the old
// name) and closes the rename field.
RenameStep commitRename(const IconProject& project, const LayerSelection& selection,
                        const RenameState& rename, const Uuid& layerID);

}  // namespace pictova
