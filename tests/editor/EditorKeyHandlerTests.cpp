// The editor window's plain-key shortcuts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

#include "EditorTestSupport.h"
#include "editor/EditorKeyHandler.h"
#include "editor/EditorWindow.h"

namespace pictova {
namespace {

using testing::projectWithLayers;
using testing::RecoverySetup;
using Decision = EditorKeyHandler::Decision;
using Kind = Decision::Kind;
using Dir = LayerNudgeDirection;

// Calls decide() directly, without a window, one row per key press. Rows that leave out the last
// two flags count as pressed in this window and outside a text field. An empty expected Decision
// means the handler leaves the key alone.
TEST(EditorKeyHandler, DecidesByKeyModifiersRepeatAndFocus) {
  struct Case {
    const char* what;
    EditorKeyHandler::KeyPress press;
    Decision expected;
  };
  const Qt::KeyboardModifiers none;
  // Shift turns a step of 1 into 10 and the keypad bit makes no difference, while Ctrl, Alt or
  // Meta hands the key on. A held arrow keeps moving, but a held Backspace or Escape is swallowed,
  // so neither acts twice.
  const Case cases[] = {
      {"Backspace", {Qt::Key_Backspace, none}, {Kind::deleteSelection}},
      {"Delete", {Qt::Key_Delete, none}, {Kind::deleteSelection}},
      {"Shift-Delete", {Qt::Key_Delete, Qt::ShiftModifier}, {Kind::deleteSelection}},
      {"held Backspace", {Qt::Key_Backspace, none, true}, {Kind::swallow}},
      {"Escape", {Qt::Key_Escape, none}, {Kind::escape}},
      {"held Escape", {Qt::Key_Escape, none, true}, {Kind::swallow}},
      {"Right", {Qt::Key_Right, none}, {Kind::move, Dir::right, 1}},
      {"Shift-Right", {Qt::Key_Right, Qt::ShiftModifier}, {Kind::move, Dir::right, 10}},
      {"held Left", {Qt::Key_Left, none, true}, {Kind::move, Dir::left, 1}},
      {"keypad Up", {Qt::Key_Up, Qt::KeypadModifier}, {Kind::move, Dir::up, 1}},
      {"Shift keypad Down",
       {Qt::Key_Down, Qt::KeypadModifier | Qt::ShiftModifier},
       {Kind::move, Dir::down, 10}},
      {"Ctrl-Backspace", {Qt::Key_Backspace, Qt::ControlModifier}, {}},
      {"Alt-Left", {Qt::Key_Left, Qt::AltModifier}, {}},
      {"Meta-Up", {Qt::Key_Up, Qt::MetaModifier}, {}},
      {"letter", {Qt::Key_A, none}, {}},
      {"Return", {Qt::Key_Return, none}, {}},
      {"Tab", {Qt::Key_Tab, none}, {}},
      {"in a text field", {Qt::Key_Backspace, none, false, true, true}, {}},
      {"in another window", {Qt::Key_Left, none, false, false}, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(EditorKeyHandler::decide(c.press), c.expected) << c.what;
}

// Shows a real window on three untitled layers with C, the top one, selected, so that a delete or
// an arrow key has a target from the start.
class EditorKeyHandlerWindowTest : public ::testing::Test {
 protected:
  EditorKeyHandlerWindowTest()
      : document(projectWithLayers({"A", "B", "C"})),
        window(
            Binding<IconProject>::of(document), [] { return std::nullopt; },
            recovery.editorEnvironment()) {
    window.resize(1200, 800);
    window.show();
    const Uuid top = document.layers[2].id;
    window.editor().setSelection({top}, top);
  }
  // A press delivered to `receiver` as the application delivers it.
  static void press(QWidget* receiver, int key, Qt::KeyboardModifiers modifiers = {},
                    bool autoRepeat = false) {
    // sendEvent delivers before it returns, so a test can check the document right after a press,
    // and the event may live on the stack. It also passes through the application's event filters,
    // which a direct call to the widget's handler would skip.
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(receiver, &event);
  }

  // Order matters: the window binds the document and uses the recovery worker, so it is declared
  // last and destroyed first.
  RecoverySetup recovery;
  IconProject document;
  EditorWindow window;
};

TEST_F(EditorKeyHandlerWindowTest, KeysInTextFieldsLeaveTheProjectAlone) {
  auto* line = new QLineEdit("name", &window);
  auto* spin = new QSpinBox(&window);
  auto* combo = new QComboBox(&window);
  combo->setEditable(true);
  const IconProject before = document;
  for (QWidget* field : std::initializer_list<QWidget*>{line, spin, combo}) {
    field->show();
    field->setFocus();
    // focusWidget() names the child that last took the focus inside this window, so the check does
    // not need the window to be the active one.
    ASSERT_EQ(window.focusWidget(), field);
    // Each key here means something to the editor: delete, move or deselect. In the line edit
    // Backspace turns "name" into "nam", and Delete then finds nothing to the right of the cursor.
    for (int key : {Qt::Key_Backspace, Qt::Key_Delete, Qt::Key_Left, Qt::Key_Up, Qt::Key_Escape})
      press(field, key);
    EXPECT_EQ(document, before) << field->metaObject()->className();
  }
  EXPECT_EQ(line->text(), "nam");  // the field took the Backspace
  EXPECT_TRUE(window.editor().state().hasLayerSelection());
}

TEST_F(EditorKeyHandlerWindowTest, HeldBackspaceDeletesOnceAndKeypadArrowsNudge) {
  window.setFocus();
  press(&window, Qt::Key_Backspace);
  ASSERT_EQ(document.layers.size(), 2u);  // C went, B took its place
  // The third argument pair marks these as auto-repeat. B is selected by now, so a repeat treated
  // as a new press would delete it as well.
  press(&window, Qt::Key_Backspace, {}, true);
  press(&window, Qt::Key_Backspace, {}, true);
  EXPECT_EQ(document.layers.size(), 2u);

  press(&window, Qt::Key_Up, Qt::KeypadModifier);
  press(&window, Qt::Key_Left, Qt::KeypadModifier | Qt::ShiftModifier);
  // Both values fit a start at 512: one step up gives 513, so y grows upward, and ten to the left
  // give 502.
  EXPECT_EQ(document.layers[1].transform.y, 513);
  EXPECT_EQ(document.layers[1].transform.x, 502);
  // One delete and two nudges: the swallowed repeats add no step, and the two nudges are not
  // merged.
  EXPECT_EQ(window.editor().undoController().undoStack().count(), 3);

  press(&window, Qt::Key_Escape);
  EXPECT_FALSE(window.editor().state().hasLayerSelection());
}

TEST_F(EditorKeyHandlerWindowTest, PressesInOtherWindowsOrAfterTheEditorWentPassThrough) {
  QWidget panel;  // a floating panel of its own
  panel.show();
  // C is still selected in the editor window, so this press would delete it if the handler ignored
  // which window was receiving.
  press(&panel, Qt::Key_Delete);
  EXPECT_EQ(document.layers.size(), 3u);

  // Binds the same document as the first window, so anything its handler did after the reset would
  // show up in the layers checked below.
  auto second = std::make_unique<EditorWindow>(
      Binding<IconProject>::of(document), [] { return std::nullopt; },
      recovery.editorEnvironment());
  second.reset();  // its handler leaves with it
  press(&window, Qt::Key_Delete);
  EXPECT_EQ(document.layers.size(), 2u);  // deleted once, by this window only
}

}  // namespace
}  // namespace pictova
