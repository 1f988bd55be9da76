#pragma once

#include "inspector/InspectorSectionContent.h"

namespace pictova {

// Six buttons that align every selected layer by itself to the artboard's
// edges and centre lines (see alignSelectionToCanvas).
InspectorSectionContent alignToCanvasSection(const LayerSectionInputs& inputs);

}  // namespace pictova
