#pragma once

#include "model/IconLayer.h"
#include "model/IconProject.h"
#include "ui/Binding.h"

namespace pictova {

// The layer binding the inspector's sections write through: reads the layer
// binding, and stores each edit into the project in one write with
// storeLayerEdit, so a local change of a value the layer's style preset sets
// detaches the layer from the preset and every renderer draws the edit. A
// layer the project no longer holds is not written.
Binding<IconLayer> layerEditBinding(Binding<IconLayer> layer, Binding<IconProject> project);

}  // namespace pictova
