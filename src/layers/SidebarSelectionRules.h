#pragma once

#include <Qt>
#include <optional>
#include <set>
#include <vector>

#include "layers/LayerEdit.h"
#include "model/SharedList.h"

namespace pictova {

// The modifier keys a row click reads. `toggle` is Ctrl: it adds or removes
// one layer; Alt and Meta are ignored.
struct RowClickModifiers {
  bool shift = false;
  bool toggle = false;
};

RowClickModifiers rowClickModifiers(Qt::KeyboardModifiers modifiers);

// The selection after a click on a row, and the layer later Shift ranges
// extend from.
struct RowClick {
  LayerSelection selection;
  std::optional<Uuid> anchor;

  bool operator==(const RowClick&) const = default;
};

// A click on the row of `clicked`. `displayed` is the listed layers (the
// filtered list), which a Shift range runs through; a plain click on a
// grouped layer selects the whole group, listed or not.
RowClick handleRowClick(const IconProject& project, const SharedList<IconLayer>& displayed,
                        const LayerSelection& current, const std::optional<Uuid>& anchor,
                        const IconLayer& clicked, RowClickModifiers modifiers);

// The primary layer after the selection changed to `ids`, whoever changed it:
// a lone selected layer is primary; a primary that left the selection gives
// way to the topmost selected layer; otherwise the primary stays.
std::optional<Uuid> syncPrimarySelection(const IconProject& project, const std::set<Uuid>& ids,
                                         const std::optional<Uuid>& primary);

}  // namespace pictova
