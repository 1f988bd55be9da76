#pragma once

// The number text is shared with the canvas, which the inspector's own
// dependencies reach; it lives in ui.
#include "ui/NumberText.h"
