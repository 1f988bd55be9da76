#pragma once

#include <optional>
#include <set>

#include "model/IconProject.h"
#include "model/Uuid.h"
#include "ui/Binding.h"

namespace pictova {

// What the canvas reads and writes of its editor: the displayed project, the
// selected layers and the primary one.
struct CanvasSelectionBindings {
  Binding<IconProject> project;
  Binding<std::set<Uuid>> selection;
  Binding<std::optional<Uuid>> primarySelection;
};

}  // namespace pictova
