#pragma once

#include "model/IconProject.h"

namespace pictova::testing {

// Every layer kind (shape, text, symbol, SVG and bitmap artwork) and every
// effect (outer and inner shadow, glow, blur, glass, a mask, a blend mode, a
// style preset through a group, a gradient fill), Android roles and a
// technical-matrix background, with a tinted variant: an export of it draws
// every kind of render there is.
IconProject everyKindProject();

}  // namespace pictova::testing
