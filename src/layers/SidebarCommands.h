#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/IconProject.h"

namespace pictova {

// True when a selected identifier names an unlocked layer (the first layer
// with that identifier decides).
bool canDeleteSelection(const IconProject& project, const std::set<Uuid>& selection);

// Which selection buttons of the sidebar footer are enabled; adding layers and
// importing artwork always are.
struct FooterCommandState {
  bool canDuplicateSelection = false;
  bool canGroupSelection = false;
  bool canDeleteSelection = false;

  bool operator==(const FooterCommandState&) const = default;
};

FooterCommandState footerCommandState(const IconProject& project, const std::set<Uuid>& selection);

// What an entry of a row's actions menu runs. Group Selection and Use Top
// Layer as Mask act on the selection, every other command on the row's layer.
enum class LayerRowCommand {
  rename,
  duplicate,
  moveForward,
  moveBackward,
  moveToFront,
  moveToBack,
  groupSelection,
  ungroup,
  maskWithTopLayer,
  releaseMask,
  toggleIsolation,
  toggleVisibility,
  toggleLock,
  deleteLayer,
};

// One entry of the row actions menu (also the row's context menu): a
// command, a submenu of entries, or a divider. Titles are localized.
struct LayerMenuEntry {
  enum class Kind { command, submenu, divider };

  Kind kind = Kind::command;
  std::optional<LayerRowCommand> command;
  std::string title;
  std::string_view symbolName;
  bool isEnabled = true;
  bool isDestructive = false;
  std::vector<LayerMenuEntry> entries;

  bool operator==(const LayerMenuEntry&) const = default;
};

// The row actions menu of `row`, with titles and enabling taken from the
// current project, selection and isolation set.
std::vector<LayerMenuEntry> rowActionsMenu(const IconLayer& row, const IconProject& project,
                                           const std::set<Uuid>& selection,
                                           const std::set<Uuid>& isolation);

}  // namespace pictova
