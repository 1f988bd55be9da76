#include <gtest/gtest.h>

#include <QToolButton>

#include "EditorTestSupport.h"
#include "editor/EditorWindow.h"
#include "inspector/CanvasInspector.h"
#include "inspector/InspectorLayerPage.h"
#include "inspector/InspectorSection.h"
#include "inspector/InspectorView.h"

namespace pictova {
namespace {

using testing::RecoverySetup;

struct EditorWindowInspector : ::testing::Test {
  RecoverySetup recovery;
  IconProject document = testing::projectWithLayers({"Back", "Front"});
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
  EXPECT_EQ(document.layers[0].transform.x, 50);
  EXPECT_EQ(document.layers[1].transform.x, 150);
  EXPECT_EQ(steps(), before + 1);

  window.editor().undo();
  EXPECT_EQ(document.layers[0].transform.x, 300);
  EXPECT_EQ(document.layers[1].transform.x, 700);
}

}  // namespace
}  // namespace pictova
