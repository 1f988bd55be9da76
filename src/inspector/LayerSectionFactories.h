#pragma once

#include "inspector/InspectorSectionContent.h"

namespace pictova {

// The layer page's Appearance and Effects contents on the page's bindings.
InspectorSectionContent appearanceSectionContent(const LayerSectionInputs& inputs);
InspectorSectionContent effectsSectionContent(const LayerSectionInputs& inputs);

}  // namespace pictova
