/*
 * Describes a layer row's actions menu as plain data and works out which footer commands are
 * enabled. Nothing is run here: an entry carries a LayerRowCommand for whoever shows the menu to
 * act on. Titles and enabled states are fixed when the entries are built, so the menu has to be
 * built again after the project, selection or isolation changes.
 */
#include "layers/SidebarCommands.h"

#include "layers/LayerEdit.h"
#include "model/LocalizedText.h"

namespace pictova {

namespace {

LayerMenuEntry commandEntry(LayerRowCommand command, const char* english,
                            std::string_view symbolName, bool isEnabled = true) {
  return {.kind = LayerMenuEntry::Kind::command,
          .command = command,
          .title = localizedText(english),
          .symbolName = symbolName,
          .isEnabled = isEnabled,
          .isDestructive = false,
          .entries = {}};
}

LayerMenuEntry submenu(const char* english, std::string_view symbolName,
                       std::vector<LayerMenuEntry> entries) {
  return {.kind = LayerMenuEntry::Kind::submenu,
          .command = std::nullopt,
          .title = localizedText(english),
          .symbolName = symbolName,
          .isEnabled = true,
          .isDestructive = false,
          .entries = std::move(entries)};
}

// A divider sets its kind alone; the other fields keep their defaults.
LayerMenuEntry divider() {
  LayerMenuEntry entry;
  entry.kind = LayerMenuEntry::Kind::divider;
  return entry;
}

}  // namespace

// One unlocked layer is enough, in line with deleteSelection, which removes the unlocked layers
// and leaves locked ones. Identifiers without a layer are skipped, so a selection made up of
// those, or an empty one, gives false.
bool canDeleteSelection(const IconProject& project, const std::set<Uuid>& selection) {
  for (const auto& id : selection)
    if (const auto index = layerIndex(project.layers, id);
        index && !project.layers[*index].isLocked)
      return true;
  return false;
}

// Duplicate and Group go by the number of selected identifiers alone, while Delete looks up the
// layers, because locks matter to it.
FooterCommandState footerCommandState(const IconProject& project, const std::set<Uuid>& selection) {
  return {.canDuplicateSelection = !selection.empty(),
          .canGroupSelection = selection.size() >= 2,
          .canDeleteSelection = canDeleteSelection(project, selection)};
}

std::vector<LayerMenuEntry> rowActionsMenu(const IconLayer& row, const IconProject& project,
                                           const std::set<Uuid>& selection,
                                           const std::set<Uuid>& isolation) {
  // The arrange tests look at the whole stack, whatever the list shows.
  const auto& layers = project.layers;
  // The last layer is the top of the stack. A project's only layer is both top and bottom, which
  // disables all four Arrange commands. The empty checks come first because back() and front()
  // need an element.
  const bool isTop = !layers.empty() && layers.back().id == row.id;
  const bool isBottom = !layers.empty() && layers.front().id == row.id;
  // Grouping and masking work on the selection, not on the row the menu belongs to, so they need
  // two selected identifiers even if this row is not among them. Ungroup and Release Mask depend
  // on the row itself.
  const bool severalSelected = selection.size() >= 2;
  using C = LayerRowCommand;

  // Built ahead of the list because commandEntry makes entries that are not destructive. It is
  // disabled for a locked row, which deleteLayer would refuse anyway.
  LayerMenuEntry deleteEntry =
      commandEntry(C::deleteLayer, localizable("Delete"), "trash", !row.isLocked);
  deleteEntry.isDestructive = true;
  // The order here is the order of the menu. Isolation, visibility and lock use one toggle command
  // each; just the title, and for the last two the symbol, follows the current state, so a hidden
  // layer offers Show Layer with the same command that hides a visible one.
  return {
      commandEntry(C::rename, localizable("Rename"), "pencil"),
      commandEntry(C::duplicate, localizable("Duplicate"), "plus.square.on.square"),
      submenu(localizable("Arrange"), "square.3.layers.3d",
              {commandEntry(C::moveForward, localizable("Move Forward"),
                            "square.2.layers.3d.top.filled", !isTop),
               commandEntry(C::moveBackward, localizable("Move Backward"),
                            "square.2.layers.3d.bottom.filled", !isBottom),
               commandEntry(C::moveToFront, localizable("Move to Front"),
                            "square.3.layers.3d.top.filled", !isTop),
               commandEntry(C::moveToBack, localizable("Move to Back"),
                            "square.3.layers.3d.bottom.filled", !isBottom)}),
      submenu(localizable("Organize"), "rectangle.3.group",
              {commandEntry(C::groupSelection, localizable("Group Selection"), "rectangle.3.group",
                            severalSelected),
               commandEntry(C::ungroup, localizable("Ungroup"), "rectangle.3.group.bubble.left",
                            row.groupID.has_value()),
               commandEntry(C::maskWithTopLayer, localizable("Use Top Layer as Mask"),
                            "circle.lefthalf.filled", severalSelected),
               commandEntry(C::releaseMask, localizable("Release Mask"), "circle.dotted",
                            row.maskLayerID.has_value())}),
      divider(),
      commandEntry(
          C::toggleIsolation,
          isolation.contains(row.id) ? localizable("End Isolation") : localizable("Isolate Layer"),
          "scope"),
      commandEntry(C::toggleVisibility,
                   row.isVisible ? localizable("Hide Layer") : localizable("Show Layer"),
                   row.isVisible ? "eye.slash" : "eye"),
      commandEntry(C::toggleLock,
                   row.isLocked ? localizable("Unlock Layer") : localizable("Lock Layer"),
                   row.isLocked ? "lock.open" : "lock"),
      divider(),
      deleteEntry,
  };
}

}  // namespace pictova
