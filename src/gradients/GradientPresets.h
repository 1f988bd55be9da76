#pragma once

#include <vector>

#include "model/IconGradient.h"

namespace pictova {

class GradientDesignerModel;

// The designer's built-in presets and the project preset operations.
struct GradientPresets {
  // "Black to White" and "Soft Light"; built once per process, so their ids
  // stay the same while it runs.
  static const std::vector<IconGradient>& basics();
  // "Ocean", "Violet Bloom" and "Sunset".
  static const std::vector<IconGradient>& colors();

  // Adds the normalised draft under a new id at the end of the library.
  static void saveDraftAsPreset(GradientDesignerModel& model);
  // The preset becomes the draft under the draft's id (opaque where opacity is
  // not supported); its first stop is selected.
  static void applyPreset(GradientDesignerModel& model, const IconGradient& preset);
  // Removes the library gradient with this id, if the library still has it.
  static void deletePreset(GradientDesignerModel& model, const Uuid& id);
};

}  // namespace pictova
