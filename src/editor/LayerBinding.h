#pragma once

#include "model/IconLayer.h"
#include "model/IconProject.h"
#include "ui/Binding.h"

namespace pictova {

// One layer of a bound project, found by identifier. While the project has no
// such layer it reads a placeholder shape named "Missing" that carries the
// identifier, and writes are ignored: the layer is never re-created.
Binding<IconLayer> layerBinding(Binding<IconProject> project, const Uuid& id);

// The placeholder a layer binding reads when its layer is gone.
IconLayer missingLayer(const Uuid& id);

}  // namespace pictova
