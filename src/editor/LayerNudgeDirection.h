#pragma once

namespace pictova {

// Where an arrow key moves the selected layers on the artboard (y grows upward).
enum class LayerNudgeDirection { left, right, up, down };

}  // namespace pictova
