#pragma once

#include "canvas/CanvasModifiers.h"

namespace pictova::held {

// The modifier keys a test holds during a gesture.
inline constexpr CanvasModifiers none{}, shift{true, false, false}, command{false, true, false},
    alt{false, false, true};

}  // namespace pictova::held
