#pragma once

#include <Qt>

namespace pictova {

// The modifier keys canvas gestures read at each step. Command is the Control
// key here and Option is Alt.
struct CanvasModifiers {
  bool shift = false;
  bool command = false;
  bool option = false;

  static CanvasModifiers from(Qt::KeyboardModifiers modifiers) {
    return {modifiers.testFlag(Qt::ShiftModifier), modifiers.testFlag(Qt::ControlModifier),
            modifiers.testFlag(Qt::AltModifier)};
  }

  bool operator==(const CanvasModifiers&) const = default;
};

}  // namespace pictova
