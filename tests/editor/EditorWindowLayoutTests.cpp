// The editor window's columns, dividers, toolbar, toast and recovery prompt.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFrame>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QTest>

#include "EditorTestSupport.h"
#include "editor/EditorToolbar.h"
#include "editor/EditorWindow.h"
#include "editor/ExportToast.h"
#include "editor/RecoveryPrompt.h"
#include "export-ui/ExportSheet.h"
#include "export-ui/ValidationPopover.h"
#include "layers/LayerListView.h"
#include "layers/LayerSidebar.h"
#include "ui/StableSplitDivider.h"
#include "ui/ToolbarIconLabel.h"

namespace pictova {
namespace {

using namespace std::chrono_literals;
using testing::projectWithLayers;
using testing::RecoverySetup;
using Control = EditorToolbar::Control;

// A window on a document the test holds.
struct WindowHarness {
  // The recovery setup is shared by reference, so several harnesses can run on one set of timers
  // and snapshots. It must outlive each of them.
  WindowHarness(RecoverySetup& recovery, IconProject project = {})
      : document(std::move(project)),
        window(
            Binding<IconProject>::of(document), [] { return std::nullopt; },
            recovery.editorEnvironment()) {
    window.resize(1480, 920);
    window.show();
  }
  EditorView& editor() { return window.editor(); }

  // The window's binding refers to this document, so it has to be declared first: it is then built
  // before the window and destroyed after it.
  IconProject document;
  EditorWindow window;
};

// Drags a divider by the given steps, in one press-move-release.
void drag(QWidget* divider, std::initializer_list<int> steps) {
  // The position is local to the divider and adds up over the steps: {50, 50, 100} ends 200 to the
  // right of the press. Events go straight to the divider, so they arrive even when the position
  // lies outside it.
  QPoint at(4, 10);
  auto send = [&](QEvent::Type type, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, divider->mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(divider, &event);
  };
  send(QEvent::MouseButtonPress, Qt::LeftButton);
  for (int step : steps) {
    at.rx() += step;
    send(QEvent::MouseMove, Qt::LeftButton);
  }
  // On a release no button is held any more, hence NoButton for the held buttons while the event
  // still names the left one.
  send(QEvent::MouseButtonRelease, Qt::NoButton);
}

TEST(EditorWindowLayout, DividersClampAndTwoWindowsShareTheWidths) {
  RecoverySetup recovery;
  WindowHarness first(recovery), second(recovery);
  EXPECT_EQ(first.window.sidebar()->width(), 252);
  EXPECT_EQ(first.window.inspector()->width(), 304);

  drag(first.window.sidebarDivider(), {50, 50, 100});  // 252 + 200 stops at 320
  drag(second.window.inspectorDivider(), {-30});       // leftwards widens the inspector
  // Each window had only one of its dividers dragged, yet both must show both results: 320 for the
  // sidebar and 304 + 30 = 334 for the inspector.
  for (WindowHarness* harness : {&first, &second}) {
    EXPECT_EQ(harness->window.sidebar()->width(), 320);
    EXPECT_EQ(harness->window.inspector()->width(), 334);
  }
  // From 320, a move of -500 stops at the lower bound of 220. It is made in the second window and
  // read in the first, so sharing is checked in the other direction too.
  drag(second.window.sidebarDivider(), {-500});
  EXPECT_EQ(first.window.sidebar()->width(), 220);

  // Hiding a side column hides its divider too.
  first.editor().commandActions().toggleSidebar();
  EXPECT_FALSE(first.window.sidebar()->isVisible());
  EXPECT_FALSE(first.window.sidebarDivider()->isVisible());
  // Widths are shared between windows, but whether a column is shown belongs to each window's own
  // editor.
  EXPECT_TRUE(second.window.sidebar()->isVisible());
  first.editor().commandActions().togglePreviews();
  EXPECT_FALSE(first.window.previewStrip()->isVisible());
}

TEST(EditorWindowLayout, TheSidebarComesBackWithoutItsSearchAndFilter) {
  RecoverySetup recovery;
  WindowHarness harness(recovery, projectWithLayers({"Sun", "Moon"}));
  auto* sidebar = static_cast<LayerSidebar*>(harness.window.sidebar());
  auto* search = sidebar->findChild<QLineEdit*>();
  ASSERT_TRUE(search);
  QTest::keyClicks(search, "Sun");
  sidebar->setFilter(LayerNavigatorFilter::visible);
  ASSERT_EQ(sidebar->query(), "Sun");

  ToolbarIconLabel* toggle = harness.window.toolbar().control(Control::sidebar);
  // The first click hides the sidebar and the second shows it again. The same sidebar object is
  // read afterwards, so its search and filter must have been reset, not merely lost with an old
  // widget.
  QTest::mouseClick(toggle, Qt::LeftButton);
  QTest::mouseClick(toggle, Qt::LeftButton);
  EXPECT_TRUE(sidebar->isVisible());
  EXPECT_EQ(sidebar->query(), "");
  EXPECT_EQ(sidebar->filter(), LayerNavigatorFilter::all);
  // Both rows are back, including Moon, which the search for "Sun" does not match.
  EXPECT_EQ(sidebar->findChild<LayerListView*>()->model()->rowCount(), 2);
}

TEST(EditorWindowLayout, ToolbarShowsAndChangesTheEditorState) {
  RecoverySetup recovery;
  WindowHarness harness(recovery, projectWithLayers({"A", "B"}));
  EditorToolbar& toolbar = harness.window.toolbar();
  auto active = [&](Control control) { return toolbar.control(control)->isActive(); };

  EXPECT_TRUE(active(Control::sidebar));
  EXPECT_FALSE(active(Control::grid));
  EXPECT_TRUE(active(Control::safeArea));
  toolbar.control(Control::sidebar)->click();
  EXPECT_FALSE(active(Control::sidebar));
  EXPECT_FALSE(harness.editor().state().showSidebar);

  // Grid twice: the project as it was, with two undo steps.
  const IconProject before = harness.document;
  toolbar.control(Control::grid)->click();
  EXPECT_TRUE(active(Control::grid));
  toolbar.control(Control::grid)->click();
  // The grid setting is part of the project, so two toggles cancel out in the document. They are
  // still two undo steps, because the clicks are not merged into one.
  EXPECT_EQ(harness.document, before);
  EXPECT_EQ(harness.editor().undoController().undoStack().count(), 2);

  // Import and Export open their panels and never show as active.
  toolbar.control(Control::import)->click();
  toolbar.control(Control::exportProject)->click();
  EXPECT_TRUE(harness.editor().state().showingImporter);
  EXPECT_TRUE(harness.editor().state().showingExporter);
  EXPECT_FALSE(active(Control::import));
  EXPECT_FALSE(active(Control::exportProject));
  // The export sheet is presented; closing it clears the flag.
  ASSERT_TRUE(harness.window.exportSheet());
  EXPECT_TRUE(harness.window.exportSheet()->isVisible());
  EXPECT_TRUE(harness.window.stopExportBeforeClosing());
  // Rejecting the sheet must both drop the window's pointer to it and clear the editor's flag, or
  // the state would still say that an exporter is showing.
  harness.window.exportSheet()->reject();
  EXPECT_FALSE(harness.window.exportSheet());
  EXPECT_FALSE(harness.editor().state().showingExporter);

  // Edit Gradient needs one selected layer filled with a gradient.
  const Uuid a = harness.document.layers[0].id, b = harness.document.layers[1].id;
  IconProject project = harness.document;
  project.layers[0].gradient = IconGradient::makeDefault();
  project.layers[0].gradientEnabled = true;
  // The gradient is written through the editor, so the toolbar learns of it without a separate
  // documentMayHaveChanged call.
  harness.editor().setDisplayedProject(project);
  harness.editor().setSelection({a}, a);
  EXPECT_TRUE(toolbar.control(Control::editGradient)->isEnabled());
  toolbar.control(Control::editGradient)->click();
  EXPECT_TRUE(active(Control::editGradient));
  // Adding a second layer to the selection disables the control and also ends its active state,
  // even though the primary layer still has its gradient.
  harness.editor().setSelection({a, b}, a);
  EXPECT_FALSE(toolbar.control(Control::editGradient)->isEnabled());
  EXPECT_FALSE(active(Control::editGradient));

  // Validate opens the popover and a second click closes it.
  toolbar.control(Control::validate)->click();
  EXPECT_TRUE(toolbar.validationPopover()->isVisible());
  EXPECT_TRUE(active(Control::validate));
  // The text counts visible layers. Both layers are visible here, so the size of the list gives
  // the same number, 2.
  EXPECT_EQ(toolbar.validationContent()->summary(),
            QString("%1 visible layers · 1024 px master · sRGB output")
                .arg(harness.document.layers.size()));
  toolbar.control(Control::validate)->click();
  EXPECT_FALSE(toolbar.validationPopover()->isVisible());
  // Closed from outside, it clears the flag.
  toolbar.control(Control::validate)->click();
  // This path bypasses the toolbar button, so the popover itself has to report its closing to the
  // editor's state.
  toolbar.validationPopover()->close();
  EXPECT_FALSE(harness.editor().state().showingValidation);

  // The Add menu offers Symbol, Shape and Text, in that order.
  QStringList titles;
  for (QAction* action : toolbar.addMenu()->actions()) titles << action->text();
  EXPECT_EQ(titles, (QStringList{"Symbol", "Shape", "Text"}));
  // Index 2 is Text in the order just checked. The new layer is appended, which puts it at the top
  // of the stack.
  toolbar.addMenu()->actions().at(2)->trigger();
  EXPECT_EQ(harness.document.layers.back().kind, LayerKind::text);
}

TEST(EditorWindowLayout, TheToastLastsThreeSecondsFromItsFirstText) {
  RecoverySetup recovery;
  WindowHarness harness(recovery);
  ExportToast& toast = harness.window.toast();
  harness.editor().showExportToast("Exported 57 assets");
  EXPECT_TRUE(toast.isVisible());
  EXPECT_EQ(toast.text(), "Exported 57 assets");
  EXPECT_EQ(toast.y(), 12);

  // Time moves only through the test's timers, so the limits can be checked to the millisecond
  // without waiting.
  recovery.timers.advance(2s);
  harness.editor().showExportToast("Exported 3 assets");
  EXPECT_EQ(toast.text(), "Exported 3 assets");
  // 2 s + 999 ms is 2.999 s after the first text, and one more millisecond ends the toast. Had the
  // second text restarted the time, the toast would stay until 5 s.
  recovery.timers.advance(999ms);
  EXPECT_TRUE(toast.isVisible());
  recovery.timers.advance(1ms);
  EXPECT_FALSE(toast.isVisible());
  EXPECT_FALSE(harness.editor().state().exportToast);
}

// A new empty window, with the snapshot of a window that did not close.
class RecoveryPromptWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      // The inner scope ends this editor before the new window opens. Going inactive makes it save
      // its snapshot, and the session's id is kept so the tests can look that snapshot up later.
      testing::EditorHarness crashed(recovery, projectWithLayers({"Recovered Layer"}));
      crashed.editor.handleScenePhaseChange(false);
      lostSession = crashed.editor.recoveryController().sessionID();
    }
    harness = std::make_unique<WindowHarness>(recovery);
    // The snapshot is looked for on the worker, and its result reaches the window through the
    // event loop. Both waits are needed, in this order, before the prompt can be expected.
    recovery.worker.waitUntilIdle();
    QApplication::processEvents();
    ASSERT_TRUE(harness->window.recoveryPrompt());
    ASSERT_TRUE(harness->window.recoveryPrompt()->isOpen());
    QMessageBox* box = harness->window.recoveryPrompt()->box();
    EXPECT_EQ(box->text(), "Recover Unsaved Project?");
    // Window modality blocks only the window that asks, so other editor windows stay usable.
    EXPECT_EQ(box->windowModality(), Qt::WindowModal);
  }
  void answer(RecoveryPrompt::Answer answer) {
    harness->window.recoveryPrompt()->button(answer)->click();
    // The answer may delete the snapshot on the worker, so hasSnapshot gives a settled result only
    // once the worker is idle.
    recovery.worker.waitUntilIdle();
  }

  // Declared before the harness, so the window is destroyed while the recovery environment it uses
  // still exists.
  RecoverySetup recovery;
  Uuid lostSession;
  std::unique_ptr<WindowHarness> harness;
};

TEST_F(RecoveryPromptWindowTest, RecoverBringsTheProjectBack) {
  answer(RecoveryPrompt::Answer::recover);
  // The window started with an empty project, so the single layer can only come from the snapshot.
  ASSERT_EQ(harness->document.layers.size(), 1u);
  EXPECT_EQ(harness->document.layers[0].name, "Recovered Layer");
  EXPECT_FALSE(recovery.hasSnapshot(lostSession));
  EXPECT_FALSE(harness->window.recoveryPrompt()->isOpen());
}

TEST_F(RecoveryPromptWindowTest, DiscardDeletesTheSnapshot) {
  answer(RecoveryPrompt::Answer::discard);
  EXPECT_TRUE(harness->document.layers.empty());
  EXPECT_FALSE(recovery.hasSnapshot(lostSession));
}

TEST_F(RecoveryPromptWindowTest, NotNowKeepsItForTheNextWindow) {
  answer(RecoveryPrompt::Answer::notNow);
  EXPECT_TRUE(harness->document.layers.empty());
  EXPECT_TRUE(recovery.hasSnapshot(lostSession));
  // Not Now clears the candidate from this window's state alone. The snapshot stays stored, which
  // is what lets a later window offer it again.
  EXPECT_FALSE(harness->editor().state().recoveryCandidate);
}

// The sidebar column lists the displayed layers, and each of its operations
// reaches the document as one undo step with the selection it asks for.
TEST(EditorWindowLayout, TheLayerSidebarEditsTheDocumentInOneStep) {
  RecoverySetup recovery;
  WindowHarness harness(recovery, projectWithLayers({"Back", "Front"}));
  auto* sidebar = qobject_cast<LayerSidebar*>(harness.window.sidebar());
  ASSERT_NE(sidebar, nullptr);
  EXPECT_EQ(sidebar->listView()->model()->rowCount(), 2);

  const Uuid back = harness.document.layers[0].id;
  const Uuid front = harness.document.layers[1].id;
  // Nothing is selected at this point, so the command has to act on the layer it is given and not
  // on the selection.
  sidebar->runRowCommand(LayerRowCommand::duplicate, back);
  ASSERT_EQ(harness.document.layers.size(), 3u);
  EXPECT_EQ(sidebar->listView()->model()->rowCount(), 3);
  Uuid copy;
  // The copy gets a new id, so it is the one layer that is neither of the two known ones, wherever
  // in the stack it was put.
  for (const IconLayer& layer : harness.document.layers)
    if (layer.id != back && layer.id != front) copy = layer.id;
  EXPECT_EQ(harness.editor().state().selectedLayerID, copy);
  EXPECT_EQ(harness.editor().state().selectedLayerIDs, std::set<Uuid>{copy});

  // One undo takes the copy away completely, and the sidebar's rows follow the document back to
  // two.
  harness.editor().undo();
  EXPECT_EQ(harness.document.layers.size(), 2u);
  EXPECT_EQ(sidebar->listView()->model()->rowCount(), 2);

  sidebar->runRowCommand(LayerRowCommand::toggleIsolation, back);
  // Isolation is kept in the editor's state, by layer id.
  EXPECT_TRUE(harness.editor().state().isolatedLayerIDs.contains(back));
}

}  // namespace
}  // namespace pictova
