#pragma once

#include "model/IconLayer.h"
#include "model/IconProject.h"

namespace pictova {

// Whether two layers carry the same value in every field a style preset sets
// (stroke, shadow and glass).
bool hasSameStyleValues(const IconLayer& a, const IconLayer& b);

// Stores `edited` in place of the project's layer with the same id. An edit
// that changes a value a style preset sets, without naming another preset,
// detaches the layer from its preset: the renderer would otherwise draw the
// preset's values over the edited ones, and the export would differ from the
// canvas. The layer's own preset reference is cleared; when its group names a
// preset, the group's other layers that follow it are given that reference
// themselves (they keep their look) and the group's reference is cleared.
// False, and nothing changed, when the project has no layer with that id.
bool storeLayerEdit(IconProject& project, const IconLayer& edited);

}  // namespace pictova
