/*
 * Checks on a real editor window that the inspector shows the page that fits the selection and the
 * displayed design, and that its controls edit the document. The tests write layers straight into
 * the document the window is bound to, so each such change is followed by documentMayHaveChanged
 * before the editor is used again. Input then goes in through the editor's selection, a button on
 * the page or mouse events on the window. Results are read back from the document, the editor's
 * state, the undo count and the page the inspector holds.
 */
#include <gtest/gtest.h>

#include <QTest>
#include <QToolButton>

#include "EditorTestSupport.h"
#include "canvas/CanvasWorkspace.h"
#include "canvas/InteractiveLayerFrame.h"
#include "canvas/LayerInteractionOverlay.h"
#include "editor/EditorWindow.h"
#include "inspector/CanvasInspector.h"
#include "inspector/InspectorHeader.h"
#include "inspector/InspectorLayerPage.h"
#include "inspector/InspectorSection.h"
#include "inspector/InspectorView.h"

namespace pictova {
namespace {

using testing::RecoverySetup;

struct EditorWindowInspector : ::testing::Test {
  RecoverySetup recovery;
  IconProject document = testing::projectWithLayers({"Back", "Front"});
  // Bound to the document above and built from the recovery environment, so both are declared
  // before it and outlive it.
  EditorWindow window{Binding<IconProject>::of(document), [] { return std::nullopt; },
                      recovery.editorEnvironment()};
  InspectorView* inspector = qobject_cast<InspectorView*>(window.inspector());

  // Shown, the window's editor records undo steps.
  void SetUp() override { window.show(); }

  Uuid id(int index) const { return document.layers[index].id; }
  int steps() { return window.editor().undoController().undoStack().count(); }
};

TEST_F(EditorWindowInspector, FollowsTheSelectionAndTheShownDesign) {
  ASSERT_TRUE(inspector);
  EXPECT_TRUE(inspector->canvasPage());

  window.editor().setSelection({id(1)}, id(1));
  ASSERT_TRUE(inspector->layerPage());

  // An iOS variant without the layer: the canvas page.
  IconProject variant = document;
  // Only the variant loses its top layer. The base document keeps both, so id(1) still names a
  // real layer when it is selected under iOS below.
  variant.layers.pop_back();
  document.storeVariant(variant, PreviewPlatform::iOS, IconAppearance::standard, std::nullopt);
  window.editor().documentMayHaveChanged();
  window.editor().setPreviewTarget(EditorPreviewTarget::of(PreviewPlatform::iOS));
  window.editor().setSelection({id(1)}, id(1));
  EXPECT_TRUE(inspector->canvasPage());
}

TEST_F(EditorWindowInspector, AligningTheSelectionIsOneUndoStep) {
  document.layers[0].transform = {300, 300, 100, 100, 0};
  document.layers[1].transform = {700, 700, 300, 200, 0};
  window.editor().documentMayHaveChanged();
  window.editor().setSelection({id(0), id(1)}, id(1));
  const int before = steps();

  auto* alignLeft = inspector->layerPage()->alignSection()->findChild<QToolButton*>(
      QStringLiteral("align.horizontal.left"));
  ASSERT_TRUE(alignLeft);
  alignLeft->click();
  // A layer's x is its centre and the align target is the artboard's left edge, not the
  // selection's. Widths of 100 and 300 therefore end at x = 50 and x = 150, both with their left
  // edge at 0.
  EXPECT_EQ(document.layers[0].transform.x, 50);
  EXPECT_EQ(document.layers[1].transform.x, 150);
  EXPECT_EQ(steps(), before + 1);

  window.editor().undo();
  EXPECT_EQ(document.layers[0].transform.x, 300);
  EXPECT_EQ(document.layers[1].transform.x, 700);
}

// A drag of a layer not selected selects it as it begins; the inspector,
// which builds its page anew for it, takes it in when the drag ends, and
// until then leaves the drag's frames to the canvas. A click shows the
// layer at once.
TEST_F(EditorWindowInspector, TakesInTheLayerADragSelectsWhenTheDragEnds) {
  document.layers[0].transform = {300, 300, 200, 200, 0};
  document.layers[1].transform = {700, 700, 200, 200, 0};
  window.editor().documentMayHaveChanged();
  window.resize(1480, 920);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  window.editor().setSelection({id(0)}, id(0));
  auto shownTitle = [&] {
    return inspector->layerPage() ? inspector->layerPage()->header()->title().toStdString()
                                  : std::string();
  };
  ASSERT_EQ(shownTitle(), "Back");

  LayerInteractionOverlay* layers = window.canvas().layers();
  auto centreOf = [&](int index) {
    // The frame's centre is relative to the artboard, so the artboard's corner is added before
    // mapping to the window, whose handle receives the mouse events.
    const QPointF centre =
        layers->frame(id(index))->displayCenter() + layers->artboardFrame().topLeft();
    return layers->mapTo(&window, centre.toPoint());
  };
  QWindow* handle = window.windowHandle();
  const QPoint front = centreOf(1);
  QTest::mouseMove(handle, front);
  QTest::mousePress(handle, Qt::LeftButton, {}, front);
  for (int step = 1; step <= 5; ++step) QTest::mouseMove(handle, front + QPoint(4 * step, 0));
  // Runs whatever the moves queued, so the old title below is one held back during the drag and
  // not just a late update.
  QApplication::processEvents();
  EXPECT_EQ(window.editor().state().selectedLayerID, id(1));
  EXPECT_EQ(shownTitle(), "Back");
  QTest::mouseRelease(handle, Qt::LeftButton, {}, front + QPoint(20, 0));
  EXPECT_EQ(shownTitle(), "Front");
  // Only the direction is checked, since 20 window pixels need not be 20 artboard units.
  EXPECT_GT(document.layers[1].transform.x, 700);

  const QPoint back = centreOf(0);
  QTest::mouseClick(handle, Qt::LeftButton, {}, back);
  EXPECT_EQ(window.editor().state().selectedLayerID, id(0));
  EXPECT_EQ(shownTitle(), "Back");
}

}  // namespace
}  // namespace pictova
