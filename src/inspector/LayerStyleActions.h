#pragma once

#include <cstddef>

#include "model/IconLayer.h"
#include "model/IconProject.h"
#include "model/LayerStylePreset.h"
#include "model/Uuid.h"

namespace pictova {

// The layer style presets of the Effects section, apart from the menu.

// A new preset of the layer's stroke, shadow and glass values, named
// "Style N" with N one more than `presetCount` (whatever the existing
// presets are called).
LayerStylePreset layerStyleFrom(const IconLayer& layer, std::size_t presetCount);

// Records the preset on the group (when it exists) and applies it to every
// layer of the group; other layers are left alone.
void applyStyleToGroup(IconProject& project, const LayerStylePreset& preset, const Uuid& groupID);

}  // namespace pictova
