#pragma once

#include "model/ModelEnums.h"

namespace pictova {

// The interface symbol that stands for a kind of layer (rows, headers).
const char* layerKindSymbol(LayerKind kind);

}  // namespace pictova
