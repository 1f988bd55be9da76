#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "model/IconProject.h"
#include "model/Uuid.h"
#include "ui/Binding.h"

namespace pictova {

// What the canvas reads and writes of its editor: the displayed project, the
// selected layers and the primary one, and whether copies of `layers` may
// join the `besides` layers of the design (the editor tells the user when
// not; without it they always may).
struct CanvasSelectionBindings {
  Binding<IconProject> project;
  Binding<std::set<Uuid>> selection;
  Binding<std::optional<Uuid>> primarySelection;
  std::function<bool(const SharedList<IconLayer>& layers, std::size_t besides)> admitsLayers = {};
};

}  // namespace pictova
