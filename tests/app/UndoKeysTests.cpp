// Ctrl+Z and Ctrl+Shift+Z in a document window with its menus: each press
// takes the step the user sees, in the window the user works in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include "FakePrompts.h"
#include "app/DocumentController.h"
#include "app/DocumentWindow.h"
#include "app/OpenDocument.h"
#include "editor/EditorWindow.h"
#include "gradients/GradientDesignerWindow.h"
#include "gradients/GradientDesignerWindowController.h"
#include "gradients/GradientEditor.h"
#include "inspector/InspectorLayerPage.h"
#include "inspector/InspectorView.h"
#include "inspector/NumberField.h"
#include "layers/LayerListView.h"
#include "layers/LayerSidebar.h"
#include "support/DesignerPresets.h"

namespace pictova {
namespace {

// Keeps what Qt prints while it lives.
class QtMessages {
 public:
  // Qt takes a plain function as handler, so keep() finds its object through a static pointer.
  // That allows one instance at a time.
  QtMessages() : previous_(qInstallMessageHandler(&QtMessages::keep)) { current_ = this; }
  // The old handler returns first, so no message reaches keep() for an object that is going away.
  ~QtMessages() {
    qInstallMessageHandler(previous_);
    current_ = nullptr;
  }
  bool mention(const QString& text) const {
    return std::any_of(messages_.begin(), messages_.end(),
                       [&](const QString& message) { return message.contains(text); });
  }

 private:
  // Messages are collected instead of printed, so Qt's output is missing from the test log while
  // an instance lives.
  static void keep(QtMsgType, const QMessageLogContext&, const QString& message) {
    if (current_) current_->messages_ << message;
  }
  static inline QtMessages* current_ = nullptr;
  QtMessageHandler previous_;
  QStringList messages_;
};

// Presses the keys where the keyboard is, as the user does.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  // The focus widget is looked up at each press, so the active window decides which shortcut
  // answers. A failed assertion leaves only this helper; the calling test continues.
  QWidget* focus = QApplication::focusWidget();
  ASSERT_TRUE(focus);
  QTest::keyClick(focus, key, modifiers);
}

struct UndoKeys : ::testing::Test {
  testing::FakePrompts prompts;
  DocumentController controller{prompts, ShellCommands{}};
  DocumentWindow& window = controller.newDocument();
  // Built once per test, so the id put into the project in SetUp() is the same one that is then
  // selected.
  IconLayer layer = [] {
    IconLayer badge;
    badge.name = "Badge";
    badge.gradient = IconGradient::makeDefault();
    badge.gradientEnabled = true;
    return badge;
  }();

  // The project goes in before the selection, which names a layer by id and needs that layer to be
  // there.
  void SetUp() override {
    IconProject project = window.document().project();
    project.layers = {layer};
    editor().setDisplayedProject(project);
    editor().setSelection({layer.id}, layer.id);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QTest::qWait(20);  // the canvas page goes, the layer page is laid out
  }
  QWidget* layerPage() {
    return qobject_cast<InspectorView*>(window.editor().inspector())->layerPage();
  }

  EditorView& editor() { return window.editor().editor(); }
  // Clicks the layer's row in the sidebar, which takes the keyboard.
  void clickLayerRow() {
    LayerListView* list = window.editor().findChild<LayerSidebar*>()->listView();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(0, 0)).center());
  }
  // Reads the document rather than a control, so a check passes only when the edit has reached the
  // project. The reference follows later edits; copy what has to be compared afterwards.
  const IconLayer& shown() { return window.document().project().layers.at(0); }
};

TEST_F(UndoKeys, CtrlZInTheGradientDesignerUndoesTheDesignersStep) {
  auto* control = layerPage()->findChild<GradientEditor*>();
  ASSERT_TRUE(control);
  QTest::mouseClick(control->editButton(), Qt::LeftButton);
  GradientDesignerWindow* designer = control->designerController()->window();
  ASSERT_TRUE(designer);
  designer->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(designer));
  QWidget* ocean = testing::presetRow(designer, QStringLiteral("Ocean"));
  ASSERT_TRUE(ocean);
  // A copy, because the click on the preset changes the gradient behind shown().
  const IconGradient opened = *shown().gradient;
  QTest::mouseClick(ocean, Qt::LeftButton);
  const IconGradient chosen = *shown().gradient;
  ASSERT_NE(chosen, opened);

  QtMessages messages;
  press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(shown().gradient->stops, opened.stops) << "the designer's step is undone";
  ASSERT_EQ(window.document().project().layers.size(), 1u) << "the document's step is not";
  press(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(shown().gradient->stops, chosen.stops);
  // Qt prints this when two active shortcuts claim the same keys, and then triggers neither action
  // normally.
  EXPECT_FALSE(messages.mention(QStringLiteral("Ambiguous shortcut")));

  // Back in the editor window, the keys take the document's steps again.
  designer->close();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  clickLayerRow();
  // The stack is held by reference, so index() below gives the position after the key press, to
  // compare with the number saved here.
  const QUndoStack& steps = editor().undoController().undoStack();
  const int index = steps.index();
  ASSERT_GT(index, 0);
  press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(steps.index(), index - 1);
  EXPECT_FALSE(messages.mention(QStringLiteral("Ambiguous shortcut")));
}

TEST_F(UndoKeys, TypingANumberIsOneStep) {
  NumberField* width = nullptr;
  for (auto* field : layerPage()->findChildren<NumberField*>())
    if (field->lineEdit()->accessibleName() == "W") width = field;
  ASSERT_TRUE(width);
  const double before = shown().transform.width;
  // If the width were 1024 already, typing it would change nothing and the undo below would prove
  // nothing.
  ASSERT_NE(before, 1024);

  QTest::mouseClick(width->lineEdit(), Qt::LeftButton);
  // With the old text selected, the digits replace it. On the way the field reads 1, 10, 102 and
  // 1024, yet a single undo must return to the starting width, not to 102.
  width->lineEdit()->selectAll();
  QTest::keyClicks(width->lineEdit(), "1024");
  QTest::keyClick(width->lineEdit(), Qt::Key_Return);
  ASSERT_EQ(shown().transform.width, 1024);

  // Leave the field for the layer list, then undo once.
  clickLayerRow();
  // A line edit with the focus has an undo of its own for typed text, so the keyboard must have
  // left it for Ctrl+Z to test the document's step.
  ASSERT_FALSE(width->lineEdit()->hasFocus());
  press(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(shown().transform.width, before);
}

}  // namespace
}  // namespace pictova
