#pragma once

#include <set>

#include "layers/LayerEdit.h"

namespace pictova {

// The row's "Isolate Layer" / "End Isolation" entry. On an isolated layer it
// ends the isolation and keeps the selection. Otherwise it isolates the row's
// layer, or its whole group, together with the layers that mask them (one
// level deep), selects them all and makes the row's layer primary; an
// isolation already active is replaced, so the entry always does what its
// title says.
LayerEdit toggleIsolation(const IconProject& project, const LayerSelection& selection,
                          const std::set<Uuid>& isolation, const Uuid& rowLayerID);

}  // namespace pictova
