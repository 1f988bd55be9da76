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
// selected layers and the primary one, whether copies of `layers` may join
// the `besides` layers of the design (the editor tells the user when not;
// without it they always may), and how to write the selection and its
// primary layer at once (without it, the two bindings are written in turn).
struct CanvasSelectionBindings {
  Binding<IconProject> project;
  Binding<std::set<Uuid>> selection;
  Binding<std::optional<Uuid>> primarySelection;
  std::function<bool(const SharedList<IconLayer>& layers, std::size_t besides)> admitsLayers = {};
  std::function<void(const std::set<Uuid>&, const std::optional<Uuid>&)> setSelection = {};

  // Writes what differs of the two: both at once where they both changed,
  // so that the editor and every view take the change in once.
  void writeSelection(const std::set<Uuid>& layers, const std::optional<Uuid>& primary) const {
    const bool layersChanged = layers != selection(),
               primaryChanged = primary != primarySelection();
    if (layersChanged && primaryChanged && setSelection) return setSelection(layers, primary);
    if (layersChanged) selection.set(layers);
    if (primaryChanged) primarySelection.set(primary);
  }
};

}  // namespace pictova
