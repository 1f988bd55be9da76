#pragma once

#include <optional>
#include <set>
#include <vector>

#include "model/IconProject.h"
#include "model/Uuid.h"

namespace pictova {

// The editor's layer selection: the selected layers and the primary one, whose
// properties the inspector shows.
struct LayerSelection {
  std::set<Uuid> ids;
  std::optional<Uuid> primary;

  bool operator==(const LayerSelection&) const = default;
};

// What one sidebar operation asks the editor to apply. Each part is present
// only when it changes: the project is written once (one undo step), then the
// selection and the isolation set are set. An edit with no part changes
// nothing, so nothing is written or recorded. An operation that would take
// the design past its layer or text limits is refused whole: its edit has no
// part but says so, for the editor to tell the user.
struct LayerEdit {
  std::optional<IconProject> project;
  std::optional<LayerSelection> selection;
  std::optional<std::set<Uuid>> isolation;
  bool beyondLimits = false;

  bool changesNothing() const { return !project && !selection && !isolation && !beyondLimits; }
  bool operator==(const LayerEdit&) const = default;
};

// The edit from (project, selection) to (next, nextSelection), holding only
// the parts that differ.
LayerEdit editBetween(const IconProject& project, const LayerSelection& selection, IconProject next,
                      LayerSelection nextSelection);

// The index of the first layer with the identifier: the layer a row stands for.
std::optional<std::size_t> layerIndex(const SharedList<IconLayer>& layers, const Uuid& id);

// The primary layer whenever a selection needs a new one: the topmost layer
// (highest in the stack) whose identifier is in the set; when none of them
// names a layer, the set's first identifier; none for an empty set.
std::optional<Uuid> fallbackPrimary(const IconProject& project, const std::set<Uuid>& ids);

}  // namespace pictova
