#pragma once

#include <optional>
#include <string>

#include "model/ExportTarget.h"
#include "model/IconProject.h"
#include "ui/Binding.h"

namespace pictova {

// The canvas page's bindings into the displayed project: the target toggles,
// the background style picker with its preset colours, the canvas gradient and
// the grid readouts.

// The targets a project produces: its targetOutputs, or all seven when it
// names none.
ExportTargetSet effectiveTargetOutputs(const IconProject& project);

// One target's toggle. Any write stores an explicit set; the last remaining
// target stays on.
Binding<bool> targetOutputBinding(Binding<IconProject> project, ExportTarget target);

// The style picker: an absent style reads as gradient. Choosing a new style
// drops the stored gradient and, unless it is None or a return from None to
// Solid or Gradient, takes the style's preset colours and resets the grid
// settings. Choosing the style already shown changes nothing.
Binding<BackgroundStyle> backgroundStyleBinding(Binding<IconProject> project);

// The background gradient, or one built afresh from the background colours
// and angle while none is stored (reading never stores it).
Binding<IconGradient> canvasGradientBinding(Binding<IconProject> project);

// The seven blueprint grid styles (not None, Solid or Gradient).
bool isGridStyle(BackgroundStyle style);

struct BackgroundPresetColors {
  RGBAColor top;
  RGBAColor bottom;
};
// The colours a style brings along when chosen; nothing for None.
std::optional<BackgroundPresetColors> backgroundPresetColors(BackgroundStyle style);

// A grid slider's readout: "%.1f×" of the value (1 when absent), with a period
// in every locale.
std::string gridReadoutText(std::optional<double> value);

}  // namespace pictova
