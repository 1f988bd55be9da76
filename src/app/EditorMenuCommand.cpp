/*
 * Keeps one static table with a row per editor menu command and answers from it what a menu needs
 * to know: keys, enabled state, check mark and, for many commands, the action. The rows hold
 * member pointers into EditorCommandActions, so nothing about a particular window is stored:
 * callers pass that window's actions, or an empty optional, and the pointers are applied to that
 * value during the call. Cut, Copy, Paste, Select All, Duplicate Layer and the three add commands
 * have no action in their row; perform() handles them in its switches.
 */
#include "app/EditorMenuCommand.h"

#include <array>
#include <string_view>

#include "model/LocalizedText.h"

namespace pictova {

namespace {

using Flag = bool EditorCommandActions::*;
using Action = std::function<void()> EditorCommandActions::*;

enum class Availability {
  always,         // acts on a focused text field even without an editor
  withEditor,     // needs an editor
  withEditorFlag  // needs an editor whose `flag` is set
};

// One row of the table. The defaults describe an item without keys that needs an editor, so a row
// names only what differs. A row with Availability::withEditorFlag must set enabledFlag, and a row
// with checkedFlag must set action, because isEnabled() and setToggle() use those pointers without
// a null check.
struct Item {
  EditorMenuCommand command;
  std::string_view title = {};  // English; looked up when shown
  std::vector<std::string_view> shortcuts = {};
  Availability availability = Availability::withEditor;
  Flag enabledFlag = nullptr;  // with Availability::withEditorFlag
  Flag checkedFlag = nullptr;  // toggles only
  Action action = nullptr;     // plain actions and toggles
};

// Built on the first call and kept until the program ends, so references to its rows stay valid.
// The row order is also the order allEditorMenuCommands() returns.
const std::vector<Item>& items() {
  using C = EditorMenuCommand;
  using A = EditorCommandActions;
  constexpr auto always = Availability::always;
  constexpr auto withFlag = Availability::withEditorFlag;
  static const std::vector<Item> table{
      {.command = C::importArtwork,
       .title = localizable("Import Artwork…"),
       .action = &A::importArtwork},
      {.command = C::exportProject,
       .title = localizable("Export…"),
       .shortcuts = {"Ctrl+Shift+E"},
       .action = &A::exportProject},
      {.command = C::cut,
       .title = localizable("Cut"),
       .shortcuts = {"Ctrl+X"},
       .availability = always},
      {.command = C::copy,
       .title = localizable("Copy"),
       .shortcuts = {"Ctrl+C"},
       .availability = always},
      {.command = C::paste,
       .title = localizable("Paste"),
       .shortcuts = {"Ctrl+V"},
       .availability = always},
      {.command = C::duplicateLayer,
       .title = localizable("Duplicate Layer"),
       .shortcuts = {"Ctrl+D"},
       .availability = withFlag,
       .enabledFlag = &A::hasLayerSelection},
      {.command = C::selectAll,
       .title = localizable("Select All"),
       .shortcuts = {"Ctrl+A"},
       .availability = always},
      {.command = C::deselectAll,
       .title = localizable("Deselect All"),
       .shortcuts = {"Ctrl+Shift+A"},
       .availability = withFlag,
       .enabledFlag = &A::hasLayerSelection,
       .action = &A::deselectAllLayers},
      // Titled by the layer kind's display name.
      {.command = C::addSymbolLayer},
      {.command = C::addShapeLayer},
      {.command = C::addTextLayer},
      {.command = C::projectColors,
       .title = localizable("Project Colors…"),
       .action = &A::showColorLibrary},
      {.command = C::validateProject,
       .title = localizable("Validate Project…"),
       .action = &A::validate},
      {.command = C::toggleLayers,
       .title = localizable("Layers"),
       .checkedFlag = &A::isSidebarVisible,
       .action = &A::toggleSidebar},
      {.command = C::togglePreviews,
       .title = localizable("Previews"),
       .checkedFlag = &A::arePreviewsVisible,
       .action = &A::togglePreviews},
      {.command = C::toggleInspector,
       .title = localizable("Inspector"),
       .checkedFlag = &A::isInspectorVisible,
       .action = &A::toggleInspector},
      {.command = C::toggleGrid,
       .title = localizable("Grid"),
       .checkedFlag = &A::isGridVisible,
       .action = &A::toggleGrid},
      {.command = C::toggleSafeArea,
       .title = localizable("Safe Area"),
       .checkedFlag = &A::isSafeAreaVisible,
       .action = &A::toggleSafeArea},
      {.command = C::toggleEditGradient,
       .title = localizable("Edit Gradient"),
       .availability = withFlag,
       .enabledFlag = &A::canEditGradient,
       .checkedFlag = &A::isGradientEditing,
       .action = &A::toggleGradientEditing},
      // Ctrl+= is the unshifted key of "+" on most layouts.
      {.command = C::zoomIn,
       .title = localizable("Zoom In"),
       .shortcuts = {"Ctrl++", "Ctrl+="},
       .availability = withFlag,
       .enabledFlag = &A::canZoomIn,
       .action = &A::zoomIn},
      {.command = C::zoomOut,
       .title = localizable("Zoom Out"),
       .shortcuts = {"Ctrl+-"},
       .availability = withFlag,
       .enabledFlag = &A::canZoomOut,
       .action = &A::zoomOut},
      {.command = C::fitCanvas,
       .title = localizable("Fit Canvas"),
       .shortcuts = {"Ctrl+0"},
       .action = &A::fitCanvas},
  };
  return table;
}

// A linear search, comparing at most one entry per command. A new enum value needs a row as well:
// without one it would take on the keys and action of the first row, Import Artwork.
const Item& item(EditorMenuCommand command) {
  for (const auto& entry : items())
    if (entry.command == command) return entry;
  return items().front();  // unreachable: every command has a row
}

// Callers pick out the three add commands first, since any other value would come back as a text
// layer.
LayerKind addedKind(EditorMenuCommand command) {
  switch (command) {
    case EditorMenuCommand::addSymbolLayer:
      return LayerKind::symbol;
    case EditorMenuCommand::addShapeLayer:
      return LayerKind::shape;
    default:
      return LayerKind::text;
  }
}

// Cut and Copy stay enabled without a selection, for the sake of text fields, so perform() tests
// for one here before it touches layers.
bool hasSelection(const OptionalEditorActions& actions) {
  return actions && actions->hasLayerSelection;
}

}  // namespace

const std::vector<EditorMenuCommand>& allEditorMenuCommands() {
  static const std::vector<EditorMenuCommand> commands = [] {
    std::vector<EditorMenuCommand> out;
    for (const auto& entry : items()) out.push_back(entry.command);
    return out;
  }();
  return commands;
}

// The add commands have an empty title in the table, so they must be caught before the look-up.
std::string menuTitle(EditorMenuCommand command) {
  switch (command) {
    case EditorMenuCommand::addSymbolLayer:
    case EditorMenuCommand::addShapeLayer:
    case EditorMenuCommand::addTextLayer:
      return displayName(addedKind(command));
    default:
      return localizedText(item(command).title);
  }
}

// Copies the table's views into strings the caller owns. Zoom In yields two entries, "Ctrl++" and
// "Ctrl+=".
std::vector<std::string> menuShortcuts(EditorMenuCommand command) {
  const auto& keys = item(command).shortcuts;
  return {keys.begin(), keys.end()};
}

bool isToggle(EditorMenuCommand command) { return item(command).checkedFlag != nullptr; }

bool isEnabled(EditorMenuCommand command, const OptionalEditorActions& actions) {
  const Item& entry = item(command);
  switch (entry.availability) {
    case Availability::always:
      return true;
    case Availability::withEditor:
      return actions.has_value();
    case Availability::withEditorFlag:
      // The test of `actions` comes first, so an empty optional is never dereferenced. Deselect
      // All, for example, is disabled both without an editor and with an editor that has no layer
      // selected.
      return actions && (*actions).*entry.enabledFlag;
  }
  return false;
}

bool isChecked(EditorMenuCommand command, const OptionalEditorActions& actions) {
  const Item& entry = item(command);
  return entry.checkedFlag && actions && (*actions).*entry.checkedFlag;
}

// The enabled flags are not looked at again here, apart from the selection for Cut and Copy. A
// toggle passed in would flip whatever its present state, which is why setToggle() exists.
void perform(EditorMenuCommand command, const OptionalEditorActions& actions,
             TextCommandTarget& text) {
  switch (command) {
    case EditorMenuCommand::cut:
      // A false result means no text took the command, and the layers get it instead. Selectable
      // label text refuses Cut, for instance, so the selected layers are cut even while such a
      // label has focus.
      if (text.tryPerform(TextCommand::cut)) return;
      if (hasSelection(actions)) actions->cutLayers();
      return;
    case EditorMenuCommand::copy:
      if (text.tryPerform(TextCommand::copy)) return;
      if (hasSelection(actions)) actions->copyLayers();
      return;
    case EditorMenuCommand::paste:
      if (text.tryPerform(TextCommand::paste)) return;
      if (actions) actions->pasteLayers();
      return;
    case EditorMenuCommand::selectAll:
      if (text.tryPerform(TextCommand::selectAll)) return;
      if (actions) actions->selectAllLayers();
      return;
    default:
      break;
  }
  // Everything below dereferences `actions`. The text commands had to come before this check
  // because they work without an editor.
  if (!actions) return;
  switch (command) {
    case EditorMenuCommand::duplicateLayer:
      actions->duplicateLayers();
      return;
    case EditorMenuCommand::addSymbolLayer:
    case EditorMenuCommand::addShapeLayer:
    case EditorMenuCommand::addTextLayer:
      actions->addLayer(addedKind(command));
      return;
    default:
      // A row without an action does nothing. The std::function the pointer names must be filled,
      // as calling an empty one throws.
      if (Action action = item(command).action) ((*actions).*action)();
  }
}

void setToggle(EditorMenuCommand command, const OptionalEditorActions& actions, bool requested) {
  const Item& entry = item(command);
  if (!entry.checkedFlag || !actions) return;
  // With the grid visible, a request for true returns here and a request for false toggles once;
  // without the comparison, the first would hide the grid.
  if ((*actions).*entry.checkedFlag == requested) return;
  ((*actions).*entry.action)();
}

}  // namespace pictova
