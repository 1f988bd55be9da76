#pragma once

#include "layers/LayerEdit.h"

namespace pictova {

// Hide/show and lock/unlock of the row's layer; a locked layer can be hidden,
// shown and unlocked. Nothing changes when the layer is gone.
LayerEdit toggleLayerVisibility(const IconProject& project, const Uuid& rowLayerID);
LayerEdit toggleLayerLock(const IconProject& project, const Uuid& rowLayerID);

}  // namespace pictova
