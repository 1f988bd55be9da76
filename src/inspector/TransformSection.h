#pragma once

#include "inspector/InspectorSectionContent.h"

namespace pictova {

// The layer's centre, size and rotation as five numeric fields. What the user
// types is written into the layer as it is: no clamping, no rounding, no
// wrapping of the angle.
InspectorSectionContent transformSection(const LayerSectionInputs& inputs);

}  // namespace pictova
