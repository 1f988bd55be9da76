#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/EditorCommandActions.h"
#include "app/TextCommandTarget.h"

namespace pictova {

// The menu items that act on the editor of their window. Their titles, keys,
// enabled states, check marks and actions all follow from the window's
// EditorCommandActions value, or its absence when the window has no editor.
enum class EditorMenuCommand {
  importArtwork,
  exportProject,
  cut,
  copy,
  paste,
  duplicateLayer,
  selectAll,
  deselectAll,
  addSymbolLayer,
  addShapeLayer,
  addTextLayer,
  projectColors,
  validateProject,
  toggleLayers,
  togglePreviews,
  toggleInspector,
  toggleGrid,
  toggleSafeArea,
  toggleEditGradient,
  zoomIn,
  zoomOut,
  fitCanvas,
};

using OptionalEditorActions = std::optional<EditorCommandActions>;

// Every command, in menu order.
const std::vector<EditorMenuCommand>& allEditorMenuCommands();

// The localized item title.
std::string menuTitle(EditorMenuCommand command);
// Key sequences in Qt's portable text form ("Ctrl+Shift+E"); empty for none.
std::vector<std::string> menuShortcuts(EditorMenuCommand command);

bool isToggle(EditorMenuCommand command);
bool isEnabled(EditorMenuCommand command, const OptionalEditorActions& actions);
// The check mark of a toggle; false for every other command and without an editor.
bool isChecked(EditorMenuCommand command, const OptionalEditorActions& actions);

// Runs a command that is not a toggle. Cut, Copy, Paste and Select All go
// to a focused text field first.
void perform(EditorMenuCommand command, const OptionalEditorActions& actions,
             TextCommandTarget& text);

// Asks a toggle for the state `requested`: calls its toggle action once when
// the editor's state differs, and nothing otherwise.
void setToggle(EditorMenuCommand command, const OptionalEditorActions& actions, bool requested);

}  // namespace pictova
