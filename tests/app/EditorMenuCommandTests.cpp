/*
 * Tests the functions that decide whether an editor menu command is enabled or checked and what it
 * runs, without a window or a real menu. State goes in as an EditorCommandActions value whose
 * flags each test sets, and std::nullopt stands for having no editor. Effects come out through two
 * recorders: callbacks that write into RecordingActions, and a FakeTextField that is offered the
 * text commands before the layers are. Several tests loop over allEditorMenuCommands, so a new
 * command that is gated or a toggle also needs a row in the tables here.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "app/EditorMenuCommand.h"

namespace pictova {
namespace {

using C = EditorMenuCommand;

// A text field that may or may not have focus; records what it performed.
struct FakeTextField : TextCommandTarget {
  // Unfocused by default, so a newly made field stands for having no text field at all.
  bool focused = false;
  std::vector<TextCommand> performed;
  // False means the command was not taken, which lets perform go on to the layer action; true ends
  // it here.
  bool tryPerform(TextCommand command) override {
    if (!focused) return false;
    performed.push_back(command);
    return true;
  }
};

// Actions that count their calls by name.
struct RecordingActions {
  // An entry appears on the first call of an action, so comparing the whole map also shows that no
  // other counted action ran.
  std::map<std::string, int> calls;
  // Kept in call order and apart from `calls`, so an empty `calls` says nothing about added
  // layers.
  std::vector<LayerKind> addedKinds;

  // The callbacks hold `this`, so the recorder must stay in place and outlive the actions it
  // returns. Callbacks not assigned below keep their default value.
  EditorCommandActions make(bool hasSelection = false) {
    EditorCommandActions a;
    // `name` is captured as a bare pointer, which is fine for string literals because they last
    // for the whole program.
    auto count = [this](const char* name) { return [this, name] { ++calls[name]; }; };
    // For the actions whose callback returns a bool; the answer is true on every call.
    auto countBool = [this](const char* name) {
      return [this, name] {
        ++calls[name];
        return true;
      };
    };
    a.addLayer = [this](LayerKind kind) { addedKinds.push_back(kind); };
    a.toggleGrid = count("toggleGrid");
    a.zoomIn = count("zoomIn");
    a.exportProject = count("export");
    a.copyLayers = countBool("copyLayers");
    a.pasteLayers = countBool("pasteLayers");
    a.cutLayers = countBool("cutLayers");
    a.duplicateLayers = countBool("duplicateLayers");
    a.selectAllLayers = count("selectAllLayers");
    a.deselectAllLayers = count("deselectAllLayers");
    a.hasLayerSelection = hasSelection;
    return a;
  }
};

TEST(EditorMenuCommand, WithoutAnEditorOnlyTheTextCommandsStayEnabledAndNothingIsChecked) {
  const std::set<C> textCommands{C::cut, C::copy, C::paste, C::selectAll};
  for (C command : allEditorMenuCommands()) {
    // Equality checks both directions: the four text commands must be enabled and every other
    // command disabled.
    EXPECT_EQ(isEnabled(command, std::nullopt), textCommands.contains(command))
        << menuTitle(command);
    EXPECT_FALSE(isChecked(command, std::nullopt)) << menuTitle(command);
  }
}

TEST(EditorMenuCommand, EnabledStatesFollowTheirFlags) {
  struct Case {
    C command;
    // A pointer to member lets one loop set a different flag for each row.
    bool EditorCommandActions::*flag;
  };
  const std::vector<Case> gated{
      {C::duplicateLayer, &EditorCommandActions::hasLayerSelection},
      {C::deselectAll, &EditorCommandActions::hasLayerSelection},
      {C::toggleEditGradient, &EditorCommandActions::canEditGradient},
      {C::zoomIn, &EditorCommandActions::canZoomIn},
      {C::zoomOut, &EditorCommandActions::canZoomOut},
  };
  EditorCommandActions none;  // every flag false
  for (const Case& c : gated) {
    EXPECT_FALSE(isEnabled(c.command, none)) << menuTitle(c.command);
    // A fresh value for each row, so the one flag set next has to be enough by itself to enable
    // the command.
    EditorCommandActions set;
    set.*c.flag = true;
    EXPECT_TRUE(isEnabled(c.command, set)) << menuTitle(c.command);
  }
  // Everything else only needs an editor.
  for (C command : allEditorMenuCommands()) {
    bool isGated = std::any_of(gated.begin(), gated.end(),
                               [&](const Case& c) { return c.command == command; });
    if (!isGated) {
      // This includes Cut and Copy: they stay enabled with no layer selected, because a text field
      // may still want them.
      EXPECT_TRUE(isEnabled(command, none)) << menuTitle(command);
    }
  }
}

TEST(EditorMenuCommand, EachToggleIsCheckedByItsOwnFlagOnly) {
  const std::map<C, bool EditorCommandActions::*> toggles{
      {C::toggleLayers, &EditorCommandActions::isSidebarVisible},
      {C::togglePreviews, &EditorCommandActions::arePreviewsVisible},
      {C::toggleInspector, &EditorCommandActions::isInspectorVisible},
      {C::toggleGrid, &EditorCommandActions::isGridVisible},
      {C::toggleSafeArea, &EditorCommandActions::isSafeAreaVisible},
      {C::toggleEditGradient, &EditorCommandActions::isGradientEditing},
  };
  // Fails both for a toggle missing from the table and for a row whose command is not a toggle.
  for (C command : allEditorMenuCommands()) EXPECT_EQ(isToggle(command), toggles.contains(command));
  for (const auto& [flagged, flag] : toggles) {
    EditorCommandActions actions;
    actions.*flag = true;
    // Reads every toggle against the single flag set: with isGridVisible true, toggleGrid must
    // read checked and the other five unchecked.
    for (const auto& [command, unused] : toggles)
      EXPECT_EQ(isChecked(command, actions), command == flagged)
          << menuTitle(flagged) << " set, " << menuTitle(command) << " read";
  }
}

TEST(EditorMenuCommand, EditGradientCheckMarkIsIndependentOfWhetherItIsEnabled) {
  EditorCommandActions actions;
  actions.isGradientEditing = true;
  actions.canEditGradient = false;
  EXPECT_FALSE(isEnabled(C::toggleEditGradient, actions));
  EXPECT_TRUE(isChecked(C::toggleEditGradient, actions));
}

TEST(EditorMenuCommand, CutCopyPasteAndSelectAllGoToAFocusedTextFieldFirst) {
  // Copy too, even with layers selected: the text field takes Ctrl+C itself,
  // and the menu item does what the key does.
  for (bool hasSelection : {false, true}) {
    RecordingActions recorder;
    FakeTextField text;
    text.focused = true;
    auto actions = recorder.make(hasSelection);
    for (C command : {C::cut, C::copy, C::paste, C::selectAll}) perform(command, actions, text);
    // Compares the order too, and each command must reach the field exactly once.
    EXPECT_EQ(text.performed, (std::vector{TextCommand::cut, TextCommand::copy, TextCommand::paste,
                                           TextCommand::selectAll}));
    EXPECT_TRUE(recorder.calls.empty()) << "selection " << hasSelection;
  }
}

TEST(EditorMenuCommand, WithoutATextFieldTheClipboardCommandsActOnLayers) {
  FakeTextField noText;
  {
    // No selection: Cut and Copy do nothing, Paste and Select All still act.
    RecordingActions recorder;
    auto actions = recorder.make(false);
    for (C command : {C::cut, C::copy, C::paste, C::selectAll}) perform(command, actions, noText);
    // Cut and Copy must be absent from the map; an entry with a count of zero would also fail the
    // comparison.
    EXPECT_EQ(recorder.calls,
              (std::map<std::string, int>{{"pasteLayers", 1}, {"selectAllLayers", 1}}));
  }
  {
    RecordingActions recorder;
    auto actions = recorder.make(true);
    for (C command : {C::cut, C::copy, C::duplicateLayer, C::deselectAll})
      perform(command, actions, noText);
    EXPECT_EQ(recorder.calls, (std::map<std::string, int>{{"cutLayers", 1},
                                                          {"copyLayers", 1},
                                                          {"duplicateLayers", 1},
                                                          {"deselectAllLayers", 1}}));
  }
  // Without an editor nothing happens and nothing fails.
  for (C command : allEditorMenuCommands())
    if (!isToggle(command)) perform(command, std::nullopt, noText);
}

TEST(EditorMenuCommand, AddLayerOffersSymbolShapeAndTextInOrder) {
  RecordingActions recorder;
  FakeTextField noText;
  auto actions = recorder.make();
  std::vector<std::string> titles;
  for (C command : {C::addSymbolLayer, C::addShapeLayer, C::addTextLayer}) {
    titles.push_back(menuTitle(command));
    // Adds through the same command whose title was just read, so the two lists below pair up by
    // position.
    perform(command, actions, noText);
  }
  EXPECT_EQ(titles, (std::vector<std::string>{"Symbol", "Shape", "Text"}));
  EXPECT_EQ(recorder.addedKinds,
            (std::vector{LayerKind::symbol, LayerKind::shape, LayerKind::text}));
}

TEST(EditorMenuCommand, ATogglesActionRunsOnlyWhenTheRequestedStateDiffers) {
  RecordingActions recorder;
  auto actions = recorder.make();
  actions.isGridVisible = true;
  setToggle(C::toggleGrid, actions, true);
  // Indexing creates the missing entry with 0, so this also works when the action has never run.
  EXPECT_EQ(recorder.calls["toggleGrid"], 0);
  // The recorder only counts and leaves isGridVisible true, so asking for false differs from the
  // current state and runs the action once.
  setToggle(C::toggleGrid, actions, false);
  EXPECT_EQ(recorder.calls["toggleGrid"], 1);
  // With no editor there is no state to compare and no action to run, so the count stays at 1.
  setToggle(C::toggleGrid, std::nullopt, false);
  EXPECT_EQ(recorder.calls["toggleGrid"], 1);
}

}  // namespace
}  // namespace pictova
