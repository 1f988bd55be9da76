/*
 * Drives menu actions and checks which items are enabled or checked and whether the text commands
 * reach the focused widget or the layers. The tests on real document windows trigger a command,
 * read the state of the whole editor command set into a map and compare it with a base map plus a
 * few changes, so a side effect on an unrelated item fails too. The remaining tests put a menu bar
 * over a plain window whose editor callbacks only count their calls. A counter that stays at zero
 * there shows that a widget took the command.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <map>

#include "FakePrompts.h"
#include "app/ApplicationMenuBar.h"
#include "app/DocumentController.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "app/help/HelpWindow.h"

namespace pictova {
namespace {

using C = EditorMenuCommand;
using testing::FakePrompts;

// Enabled state and check mark of every editor item of one menu bar, and of
// the "Add Layer" submenu.
struct MenuState {
  bool enabled;
  bool checked;
  bool operator==(const MenuState&) const = default;
};
using MenuStates = std::map<C, MenuState>;

// The action pointer is used unchecked, so a menu bar needs an action for every listed command,
// even in a window without an editor.
MenuStates statesOf(const ApplicationMenuBar& menus) {
  MenuStates states;
  for (C command : allEditorMenuCommands()) {
    QAction* action = menus.action(command);
    // A disabled submenu disables its items.
    bool inAddLayer = action->associatedObjects().contains(menus.addLayerMenu());
    // Qt keeps an item's own enabled flag apart from that of the menu showing it, so both are
    // combined to get what the user can really choose.
    bool enabled = action->isEnabled() && (!inAddLayer || menus.addLayerMenu()->isEnabled());
    // An action that is not checkable reports false here, so plain commands compare as unchecked.
    states[command] = {enabled, action->isChecked()};
  }
  return states;
}

// Starts from `base` and sets the listed items.
MenuStates with(MenuStates base, std::initializer_list<std::pair<C, MenuState>> changes) {
  // `base` is a copy, so the caller's map stays as it was and can serve for several expectations.
  for (const auto& [command, state] : changes) base[command] = state;
  return base;
}

// Gives failure messages one readable line per command, since gtest has no printer for MenuState
// and would show raw bytes.
std::string describe(const MenuStates& states) {
  std::string out;
  for (const auto& [command, state] : states)
    out += menuTitle(command) + (state.enabled ? " on" : " off") +
           (state.checked ? " checked" : "") + "\n";
  return out;
}

// The prompts are declared before the controller built from them, so they also outlive it: members
// are destroyed in reverse order.
class MenuBarTest : public ::testing::Test {
 protected:
  // Goes through the QAction as a click on the item would; Qt ignores a trigger on a disabled
  // action.
  void trigger(DocumentWindow& window, C command) { window.menus().action(command)->trigger(); }

  FakePrompts prompts;
  DocumentController controller{prompts, ShellCommands{}};
};

TEST_F(MenuBarTest, MenuStatesFollowTheEditor) {
  constexpr MenuState on{true, false}, off{false, false}, checked{true, true};
  MenuStates noDocument;
  for (C command : allEditorMenuCommands()) noDocument[command] = off;
  // The four text commands stay enabled without an editor.
  noDocument = with(noDocument, {{C::cut, on}, {C::copy, on}, {C::paste, on}, {C::selectAll, on}});

  MenuStates emptyDocument;
  for (C command : allEditorMenuCommands()) emptyDocument[command] = on;
  // Whatever is not listed stays enabled and unchecked; that includes the grid, which a new
  // document does not show.
  emptyDocument = with(emptyDocument, {{C::duplicateLayer, off},
                                       {C::deselectAll, off},
                                       {C::toggleEditGradient, off},
                                       {C::toggleLayers, checked},
                                       {C::togglePreviews, checked},
                                       {C::toggleInspector, checked},
                                       {C::toggleSafeArea, checked}});
  // The base for the steps below while a layer is selected.
  MenuStates selection = with(emptyDocument, {{C::duplicateLayer, on}, {C::deselectAll, on}});

  HelpWindow help{ShellCommands{}};
  EXPECT_EQ(statesOf(help.menus()), noDocument) << describe(statesOf(help.menus()));
  EXPECT_TRUE(help.menus().action(ShellMenuCommand::save)->isEnabled());
  EXPECT_FALSE(help.menus().action(ShellMenuCommand::revert)->isEnabled());

  DocumentWindow& window = controller.newDocument();
  EXPECT_EQ(statesOf(window.menus()), emptyDocument) << describe(statesOf(window.menus()));

  // A new layer becomes the selection, which is what enables Duplicate and Deselect All.
  trigger(window, C::addShapeLayer);
  EXPECT_EQ(statesOf(window.menus()), selection) << describe(statesOf(window.menus()));

  // Each toggle checks or unchecks itself and nothing else, and back.
  const std::vector<std::pair<C, MenuState>> toggled{{C::toggleLayers, on},
                                                     {C::togglePreviews, on},
                                                     {C::toggleInspector, on},
                                                     {C::toggleGrid, checked},
                                                     {C::toggleSafeArea, on}};
  // The listed state is the one after the first trigger: the items that start checked turn to
  // `on`, while the grid starts unchecked and turns to `checked`. The second trigger must restore
  // the full `selection` map.
  for (const auto& [command, state] : toggled) {
    trigger(window, command);
    EXPECT_EQ(statesOf(window.menus()), with(selection, {{command, state}})) << menuTitle(command);
    trigger(window, command);
    EXPECT_EQ(statesOf(window.menus()), selection) << menuTitle(command);
  }

  // Edit Gradient needs one selected layer filled with a gradient.
  IconProject project = window.document().project();
  project.layers.back().gradient = IconGradient{};
  project.layers.back().gradientEnabled = true;
  // The layer stays selected when the project is replaced, so the expected states still build on
  // `selection`.
  window.document().setProject(project);
  EXPECT_EQ(statesOf(window.menus()), with(selection, {{C::toggleEditGradient, on}}));
  trigger(window, C::toggleEditGradient);
  EXPECT_EQ(statesOf(window.menus()), with(selection, {{C::toggleEditGradient, checked}}));
  trigger(window, C::deselectAll);  // also ends gradient editing
  // The layer still exists here; `emptyDocument` matches because these states depend on the
  // selection, not on the number of layers.
  EXPECT_EQ(statesOf(window.menus()), emptyDocument);

  // Zoom In and Zoom Out switch off at the limits.
  for (int i = 0; i < 12; ++i) trigger(window, C::zoomIn);
  EXPECT_EQ(statesOf(window.menus()), with(emptyDocument, {{C::zoomIn, off}}));
  // The count has to cover the whole range from the upper limit to the lower one. Surplus triggers
  // do no harm, since the action is disabled once the limit is reached.
  for (int i = 0; i < 16; ++i) trigger(window, C::zoomOut);
  EXPECT_EQ(statesOf(window.menus()), with(emptyDocument, {{C::zoomOut, off}}));
  // Fitting brings the zoom back between the limits, so both zoom items are enabled again.
  trigger(window, C::fitCanvas);
  EXPECT_EQ(statesOf(window.menus()), emptyDocument);
}

// The commands go to the older of the two windows, so a menu tied to the most recently created one
// would fail.
TEST_F(MenuBarTest, EachWindowsMenuActsOnItsOwnEditor) {
  DocumentWindow& first = controller.newDocument();
  DocumentWindow& second = controller.newDocument();
  trigger(first, C::toggleGrid);
  trigger(first, C::addTextLayer);
  EXPECT_TRUE(first.document().project().showGrid);
  EXPECT_EQ(first.document().project().layers.size(), 1u);
  EXPECT_FALSE(second.document().project().showGrid);
  EXPECT_TRUE(second.document().project().layers.empty());
  EXPECT_TRUE(first.menus().action(C::toggleGrid)->isChecked());
  EXPECT_FALSE(second.menus().action(C::toggleGrid)->isChecked());
  EXPECT_FALSE(second.menus().action(C::duplicateLayer)->isEnabled());
}

TEST_F(MenuBarTest, NoTwoItemsShareAKey) {
  DocumentWindow& window = controller.newDocument();
  QSet<QKeySequence> seen;
  for (QAction* action : window.menuBar()->findChildren<QAction*>()) {
    // All shortcuts of an action are compared, not just its primary one, so an alternative key
    // cannot collide unnoticed.
    for (const QKeySequence& key : action->shortcuts()) {
      EXPECT_FALSE(seen.contains(key)) << key.toString().toStdString();
      seen.insert(key);
    }
  }
  // Keeps the test from passing on an empty menu bar: at least 16 different keys must have been
  // seen.
  EXPECT_GT(seen.size(), 15);
}

// A window with a text field and a menu bar whose editor records its calls.
class TextFieldMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WindowCommands commands;
    commands.editorActions = [this] {
      EditorCommandActions actions;
      actions.hasLayerSelection = hasSelection;
      // The comma operator counts the call and then returns true; the other two callbacks do the
      // same.
      actions.copyLayers = [this] { return ++copied, true; };
      actions.cutLayers = [this] { return ++cut, true; };
      actions.pasteLayers = [this] { return ++pasted, true; };
      return OptionalEditorActions(actions);
    };
    menus = new ApplicationMenuBar(&window, ShellCommands{}, commands);
    field = new QLineEdit(QStringLiteral("layer name"));
    window.setCentralWidget(field);
    window.show();
    window.activateWindow();
    // Focus and shortcuts need an active window, so the field is focused only after this wait.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->setFocus();
    // A known text that differs from the field's, so a copy that does nothing is noticed.
    QApplication::clipboard()->setText(QStringLiteral("clipboard"));
  }

  QMainWindow window;
  ApplicationMenuBar* menus = nullptr;
  QLineEdit* field = nullptr;
  bool hasSelection = true;
  int copied = 0, cut = 0, pasted = 0;
};

TEST_F(TextFieldMenuTest, CutPasteAndSelectAllActOnTheFocusedField) {
  menus->action(C::selectAll)->trigger();
  EXPECT_EQ(field->selectedText(), "layer name");
  menus->action(C::cut)->trigger();
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), "layer name");
  menus->action(C::paste)->trigger();
  // Pasting twice into the emptied field gives the text twice, which shows that each trigger
  // pastes exactly once.
  menus->action(C::paste)->trigger();
  EXPECT_EQ(field->text(), "layer namelayer name");
  EXPECT_EQ(cut + pasted, 0);
}

TEST_F(TextFieldMenuTest, CopyTakesTheFieldsTextFirstFromTheMenuAndTheKeyboard) {
  field->selectAll();
  menus->action(C::copy)->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "layer name");
  // Overwrites the result of the menu copy; otherwise the keyboard check would pass even if the
  // key did nothing.
  QApplication::clipboard()->setText(QStringLiteral("clipboard"));
  QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "layer name");
  EXPECT_EQ(copied, 0);

  // Without a text field, the selected layers.
  field->clearFocus();
  menus->action(C::copy)->trigger();
  // Exactly one call, so neither of the earlier copies reached the layers.
  EXPECT_EQ(copied, 1);
}

TEST_F(TextFieldMenuTest, SpinBoxesComboBoxesAndReadOnlyTextTakeTheTextCommands) {
  auto* panel = new QWidget;
  auto* spin = new QSpinBox(panel);
  spin->setRange(0, 1000);
  spin->setValue(240);
  auto* combo = new QComboBox(panel);
  combo->setEditable(true);
  combo->setEditText(QStringLiteral("Helvetica"));
  auto* label = new QLabel(QStringLiteral("Help text"), panel);
  // Makes the text selectable but not editable, the case in which Copy applies and Cut and Paste
  // do not.
  label->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(panel);
  for (QWidget* widget : std::initializer_list<QWidget*>{spin, combo, label})
    layout->addWidget(widget);
  // The main window deletes its former central widget, so `field` must not be used from here on.
  window.setCentralWidget(panel);

  spin->setFocus();
  menus->action(C::selectAll)->trigger();
  menus->action(C::copy)->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "240");
  QApplication::clipboard()->setText(QStringLiteral("512"));
  // The paste must replace 240. Appended to it, 512 would make 240512, far beyond the maximum of
  // 1000.
  menus->action(C::selectAll)->trigger();
  menus->action(C::paste)->trigger();
  EXPECT_EQ(spin->text(), "512");

  combo->setFocus();
  menus->action(C::selectAll)->trigger();
  menus->action(C::cut)->trigger();
  EXPECT_EQ(combo->currentText(), "");
  EXPECT_EQ(QApplication::clipboard()->text(), "Helvetica");

  label->setFocus();
  menus->action(C::selectAll)->trigger();
  EXPECT_EQ(label->selectedText(), "Help text");
  QApplication::clipboard()->setText(QStringLiteral("clipboard"));
  QTest::keyClick(label, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), "Help text");
  // Start 0 and length 4 select "Help", so the copy must take the selected part and not the whole
  // label.
  label->setSelection(0, 4);
  menus->action(C::copy)->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "Help");
  // Read-only: Cut and Paste leave the text and go on to the layers.
  menus->action(C::cut)->trigger();
  menus->action(C::paste)->trigger();
  EXPECT_EQ(label->text(), "Help text");
  // The counters run through the whole test, so a count of one also proves that the combo box's
  // cut and the spin box's paste never reached the editor.
  EXPECT_EQ(cut, 1);
  EXPECT_EQ(pasted, 1);
  EXPECT_EQ(copied, 0);
}

}  // namespace
}  // namespace pictova
