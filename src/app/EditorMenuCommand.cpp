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

struct Item {
  EditorMenuCommand command;
  std::string_view title;  // English; looked up when shown
  std::vector<std::string_view> shortcuts;
  Availability availability = Availability::withEditor;
  Flag enabledFlag = nullptr;  // with Availability::withEditorFlag
  Flag checkedFlag = nullptr;  // toggles only
  Action action = nullptr;     // plain actions and toggles
};

const std::vector<Item>& items() {
  using C = EditorMenuCommand;
  using A = EditorCommandActions;
  static const std::vector<Item> table{
      {C::importArtwork, "Import Artwork…", {}, Availability::withEditor, nullptr, nullptr,
       &A::importArtwork},
      {C::exportProject, "Export…", {"Ctrl+Shift+E"}, Availability::withEditor, nullptr, nullptr,
       &A::exportProject},
      {C::cut, "Cut", {"Ctrl+X"}, Availability::always},
      {C::copy, "Copy", {"Ctrl+C"}, Availability::always},
      {C::paste, "Paste", {"Ctrl+V"}, Availability::always},
      {C::duplicateLayer, "Duplicate Layer", {"Ctrl+D"}, Availability::withEditorFlag,
       &A::hasLayerSelection},
      {C::selectAll, "Select All", {"Ctrl+A"}, Availability::always},
      {C::deselectAll, "Deselect All", {"Ctrl+Shift+A"}, Availability::withEditorFlag,
       &A::hasLayerSelection, nullptr, &A::deselectAllLayers},
      // Titled by the layer kind's display name.
      {C::addSymbolLayer, {}, {}},
      {C::addShapeLayer, {}, {}},
      {C::addTextLayer, {}, {}},
      {C::projectColors, "Project Colors…", {}, Availability::withEditor, nullptr, nullptr,
       &A::showColorLibrary},
      {C::validateProject, "Validate Project…", {}, Availability::withEditor, nullptr, nullptr,
       &A::validate},
      {C::toggleLayers, "Layers", {}, Availability::withEditor, nullptr, &A::isSidebarVisible,
       &A::toggleSidebar},
      {C::togglePreviews, "Previews", {}, Availability::withEditor, nullptr,
       &A::arePreviewsVisible, &A::togglePreviews},
      {C::toggleInspector, "Inspector", {}, Availability::withEditor, nullptr,
       &A::isInspectorVisible, &A::toggleInspector},
      {C::toggleGrid, "Grid", {}, Availability::withEditor, nullptr, &A::isGridVisible,
       &A::toggleGrid},
      {C::toggleSafeArea, "Safe Area", {}, Availability::withEditor, nullptr,
       &A::isSafeAreaVisible, &A::toggleSafeArea},
      {C::toggleEditGradient, "Edit Gradient", {}, Availability::withEditorFlag,
       &A::canEditGradient, &A::isGradientEditing, &A::toggleGradientEditing},
      // Ctrl+= is the unshifted key of "+" on most layouts.
      {C::zoomIn, "Zoom In", {"Ctrl++", "Ctrl+="}, Availability::withEditorFlag, &A::canZoomIn,
       nullptr, &A::zoomIn},
      {C::zoomOut, "Zoom Out", {"Ctrl+-"}, Availability::withEditorFlag, &A::canZoomOut, nullptr,
       &A::zoomOut},
      {C::fitCanvas, "Fit Canvas", {"Ctrl+0"}, Availability::withEditor, nullptr, nullptr,
       &A::fitCanvas},
  };
  return table;
}

const Item& item(EditorMenuCommand command) {
  for (const auto& entry : items())
    if (entry.command == command) return entry;
  return items().front();  // unreachable: every command has a row
}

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
      return actions && (*actions).*entry.enabledFlag;
  }
  return false;
}

bool isChecked(EditorMenuCommand command, const OptionalEditorActions& actions) {
  const Item& entry = item(command);
  return entry.checkedFlag && actions && (*actions).*entry.checkedFlag;
}

void perform(EditorMenuCommand command, const OptionalEditorActions& actions,
             TextCommandTarget& text) {
  switch (command) {
    case EditorMenuCommand::cut:
      if (text.tryPerform(TextCommand::cut)) return;
      if (hasSelection(actions)) actions->cutLayers();
      return;
    case EditorMenuCommand::copy:
      // Selected layers win over a focused text field, so that Copy while a
      // layer's name is being edited copies the layer.
      if (hasSelection(actions)) {
        actions->copyLayers();
        return;
      }
      text.tryPerform(TextCommand::copy);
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
      if (Action action = item(command).action) ((*actions).*action)();
  }
}

void setToggle(EditorMenuCommand command, const OptionalEditorActions& actions, bool requested) {
  const Item& entry = item(command);
  if (!entry.checkedFlag || !actions) return;
  if ((*actions).*entry.checkedFlag == requested) return;
  ((*actions).*entry.action)();
}

}  // namespace pictova
