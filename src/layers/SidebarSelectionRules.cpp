/*
 * Works out the next selection from the current one without storing anything itself.
 * handleRowClick returns the new ids, primary and anchor, and the caller has to pass that anchor
 * back on the next click for Shift ranges to extend from it. syncPrimarySelection repairs only the
 * primary after the ids have changed.
 */
#include "layers/SidebarSelectionRules.h"

#include <algorithm>

namespace pictova {

namespace {

std::optional<std::size_t> positionOf(const SharedList<IconLayer>& displayed, const Uuid& id) {
  auto found = std::find_if(displayed.begin(), displayed.end(),
                            [&](const IconLayer& layer) { return layer.id == id; });
  if (found == displayed.end()) return std::nullopt;
  return static_cast<std::size_t>(found - displayed.begin());
}

std::set<Uuid> groupMembers(const IconProject& project, const Uuid& groupID) {
  std::set<Uuid> members;
  for (const auto& layer : project.layers)
    if (layer.groupID == groupID) members.insert(layer.id);
  return members;
}

}  // namespace

RowClickModifiers rowClickModifiers(Qt::KeyboardModifiers modifiers) {
  return {.shift = modifiers.testFlag(Qt::ShiftModifier),
          .toggle = modifiers.testFlag(Qt::ControlModifier)};
}

RowClick handleRowClick(const IconProject& project, const SharedList<IconLayer>& displayed,
                        const LayerSelection& current, const std::optional<Uuid>& anchor,
                        const IconLayer& clicked, RowClickModifiers modifiers) {
  // Members come from the whole project, so rows hidden by the filter are selected too.
  if (!modifiers.shift && !modifiers.toggle && clicked.groupID) {
    std::set<Uuid> members = groupMembers(project, *clicked.groupID);
    members.insert(clicked.id);
    return {.selection = {.ids = std::move(members), .primary = clicked.id}, .anchor = clicked.id};
  }

  RowClick click{.selection = {}, .anchor = clicked.id};
  // An anchor missing from the displayed list has no position, so a Shift click then acts as a
  // toggle or plain click and sets a new anchor.
  const auto anchorPosition = anchor ? positionOf(displayed, *anchor) : std::nullopt;
  const auto clickedPosition = positionOf(displayed, clicked.id);
  if (modifiers.shift && anchorPosition && clickedPosition) {
    if (modifiers.toggle) click.selection.ids = current.ids;
    // Anchor at 5 and click at 2 give rows 2 to 5, both ends included.
    const auto [first, last] = std::minmax(*anchorPosition, *clickedPosition);
    for (std::size_t i = first; i <= last; ++i) click.selection.ids.insert(displayed[i].id);
    // The anchor stays put so the next Shift click resizes the same range: from anchor 2, clicking
    // 5 and then 3 leaves rows 2 to 3.
    click.anchor = anchor;
  } else if (modifiers.toggle) {
    click.selection.ids = current.ids;
    // erase returns 0 when the layer was not selected, which is when it gets added.
    if (!click.selection.ids.erase(clicked.id)) click.selection.ids.insert(clicked.id);
  } else {
    click.selection.ids = {clicked.id};
  }
  click.selection.primary = click.selection.ids.contains(clicked.id)
                                ? std::optional<Uuid>(clicked.id)
                                : fallbackPrimary(project, click.selection.ids);
  return click;
}

std::optional<Uuid> syncPrimarySelection(const IconProject& project, const std::set<Uuid>& ids,
                                         const std::optional<Uuid>& primary) {
  if (ids.size() == 1) return *ids.begin();
  if (primary && !ids.contains(*primary)) return fallbackPrimary(project, ids);
  return primary;
}

}  // namespace pictova
