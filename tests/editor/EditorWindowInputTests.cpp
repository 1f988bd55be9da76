// Wheel, keys and clicks on a real editor window that must never edit by
// accident nor drop what the user meant.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>

#include "EditorTestSupport.h"
#include "canvas/CanvasWorkspace.h"
#include "canvas/LayerInteractionOverlay.h"
#include "canvas/MaskedArtworkCompositeView.h"
#include "editor/EditorWindow.h"
#include "editor/PreviewStrip.h"
#include "editor/PreviewTile.h"
#include "gradients/GradientDesignerWindow.h"
#include "gradients/GradientDesignerWindowController.h"
#include "gradients/GradientEditor.h"
#include "inspector/InspectorLayerPage.h"
#include "inspector/InspectorView.h"
#include "inspector/NumberField.h"
#include "layers/LayerListView.h"
#include "layers/LayerSidebar.h"
#include "support/DesignerPresets.h"
#include "support/PaintCounter.h"
#include "support/WheelNotch.h"
#include "ui/NumberText.h"

namespace pictova {
namespace {

using testing::RecoverySetup;
using testing::wheelOver;

struct EditorWindowInput : ::testing::Test {
  RecoverySetup recovery;
  IconProject document = testing::projectWithLayers({"Back", "Front"});
  EditorWindow window{Binding<IconProject>::of(document), [] { return std::nullopt; },
                      recovery.editorEnvironment()};
  InspectorView* inspector = qobject_cast<InspectorView*>(window.inspector());

  void SetUp() override {
    window.resize(1180, 760);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }

  Uuid id(int index) const { return document.layers[index].id; }
  void select(int index) { window.editor().setSelection({id(index)}, id(index)); }
  void restart(const IconProject& project) {
    document = project;
    window.editor().documentMayHaveChanged();
  }
  // Clicks the layer's row in the sidebar, as the user selects it.
  void clickRow(int index) {
    auto* sidebar = window.findChild<LayerSidebar*>();
    ASSERT_TRUE(sidebar);
    LayerListView* list = sidebar->listView();
    const int row = int(document.layers.size()) - 1 - index;  // the top layer first
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(row, 0)).center());
  }
  NumberField* numberField(const char* accessibleName) {
    QTest::qWait(20);  // a page that went is deleted, the shown one laid out
    for (auto* field : inspector->layerPage()->findChildren<NumberField*>())
      if (field->lineEdit()->accessibleName() == accessibleName) return field;
    return nullptr;
  }
};

TEST_F(EditorWindowInput, TheWheelOverInspectorControlsScrollsTheColumnAndEditsNothing) {
  // A shadow and an inner shadow make the page taller than the window.
  IconProject shadowed = document;
  shadowed.layers[1].shadowOpacity = 0.35;
  shadowed.layers[1].innerShadowEnabled = true;
  restart(shadowed);
  select(1);
  QTest::qWait(20);  // the canvas page goes, the layer page is laid out
  ASSERT_TRUE(inspector->layerPage());
  QScrollBar* column = inspector->verticalScrollBar();
  ASSERT_TRUE(QTest::qWaitFor([&] { return column->maximum() > 0; }, 1000))
      << "the layer page is taller than the window";

  std::vector<QWidget*> controls;
  QWidget* page = inspector->layerPage();
  for (auto* picker : page->findChildren<QComboBox*>()) controls.push_back(picker);
  for (auto* slider : page->findChildren<QSlider*>()) controls.push_back(slider);
  for (auto* field : page->findChildren<NumberField*>()) controls.push_back(field->lineEdit());
  const auto kinds = std::count_if(controls.begin(), controls.end(), [](QWidget* c) {
    return qobject_cast<QComboBox*>(c) != nullptr;
  });
  ASSERT_GT(kinds, 0);
  ASSERT_GT(controls.size(), std::size_t(kinds) + 2);

  const IconProject before = document;
  const int steps = window.editor().undoController().undoStack().count();
  for (QWidget* control : controls) {
    if (!control->isVisibleTo(inspector)) continue;
    inspector->ensureWidgetVisible(control);
    const int scrolled = column->value();
    const int angle = scrolled < column->maximum() ? -120 : 120;
    wheelOver(control, angle);
    EXPECT_NE(column->value(), scrolled) << control->accessibleName().toStdString();
    EXPECT_FALSE(control->hasFocus()) << control->accessibleName().toStdString();
  }
  QTest::qWait(100);  // past the sliders' publishing delay
  EXPECT_EQ(document, before);
  EXPECT_EQ(window.editor().undoController().undoStack().count(), steps);
}

TEST_F(EditorWindowInput, DeleteOnAMaskClearsTheMaskedLayersReference) {
  IconProject masked = document;
  masked.layers[0].maskLayerID = masked.layers[1].id;
  restart(masked);
  select(1);
  window.setFocus();
  QTest::keyClick(&window, Qt::Key_Delete);
  ASSERT_EQ(document.layers.size(), 1u);
  EXPECT_EQ(document.layers[0].name, "Back");
  EXPECT_FALSE(document.layers[0].maskLayerID);
}

TEST_F(EditorWindowInput, ASelectionChangeWithTheDesignerOpenRestoresTheOriginalGradient) {
  IconProject start = document;
  start.layers[1].gradient = IconGradient::makeDefault();
  start.layers[1].gradientEnabled = true;
  restart(start);
  clickRow(1);
  QTest::qWait(20);  // the canvas page with its own gradient control goes
  const IconLayer original = document.layers[1];

  auto* control = inspector->layerPage()->findChild<GradientEditor*>();
  ASSERT_TRUE(control);
  QTest::mouseClick(control->editButton(), Qt::LeftButton);
  GradientDesignerWindow* designer = control->designerController()->window();
  ASSERT_TRUE(designer);
  QWidget* ocean = testing::presetRow(designer, QStringLiteral("Ocean"));
  ASSERT_TRUE(ocean);
  QTest::mouseClick(ocean, Qt::LeftButton);
  ASSERT_NE(document.layers[1].gradient, original.gradient) << "Ocean is written live";

  QPointer<GradientDesignerWindow> open = designer;
  clickRow(0);
  QTest::qWait(20);  // the old rows go on the next turn
  EXPECT_EQ(document.layers[1].gradient, original.gradient);
  EXPECT_EQ(window.editor().state().selectedLayerID, id(0));
  EXPECT_TRUE(!open || !open->isVisible());
}

TEST_F(EditorWindowInput, TypedNumbersStayWithinBoundsAndTheArtboardStaysDrawn) {
  select(1);
  NumberField* x = numberField("X");
  ASSERT_TRUE(x);
  QLineEdit* field = x->lineEdit();
  QTest::mouseClick(field, Qt::LeftButton);
  ASSERT_TRUE(field->hasFocus());

  // Each keystroke whose whole text is a number within bounds is written as
  // it is typed; "1e3" is, "1e30" and beyond are not, nor an infinity.
  struct Case {
    const char* typed;
    double stored;
  };
  for (const Case& c : {Case{"1e308", 1000}, Case{"1e999", 1}, Case{"-2e6", -2},
                        Case{"5000", 5000}}) {
    field->selectAll();
    QTest::keyClicks(field, c.typed);
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(document.layers[1].transform.x, c.stored) << c.typed;
    EXPECT_EQ(field->text().toStdString(), formatNumberText(c.stored)) << c.typed;
  }

  // The artboard stays on screen, and Fit shows it whole.
  CanvasWorkspace& canvas = window.canvas();
  QWidget* viewport = canvas.scrollArea()->viewport();
  const auto artboardShown = [&] {
    QApplication::processEvents();
    const QRect artboard(canvas.artboard()->mapTo(viewport, QPoint()), canvas.artboard()->size());
    return artboard.width() > 100 && viewport->rect().contains(artboard.center());
  };
  EXPECT_TRUE(artboardShown());
  window.commandActions().fitCanvas();
  EXPECT_TRUE(artboardShown());
}

// A typed X reaches every view of the layer: its frame on the canvas, the
// composite a mask makes of the artwork, and the preview strip's tiles, also
// when the artwork past the artboard's edge moves the artboard in the
// scroll content.
// The strip readies its canvases for the first edit of the layer the user
// selects.
TEST_F(EditorWindowInput, TheStripIsReadiedForTheLayerTheUserSelects) {
  const PreviewStripModel& strip = window.previewStrip()->model();
  clickRow(0);
  EXPECT_EQ(strip.editing(), id(0));
  clickRow(1);
  EXPECT_EQ(strip.editing(), id(1));
  window.editor().setSelection({}, std::nullopt);
  EXPECT_EQ(strip.editing(), std::nullopt);
}

TEST_F(EditorWindowInput, ATypedXReachesTheCanvasFramesTheCompositeAndTheStrip) {
  IconProject masked = document;
  masked.layers[1].maskLayerID = masked.layers[0].id;
  restart(masked);
  select(1);
  CanvasWorkspace& canvas = window.canvas();
  PreviewTile* tile = window.previewStrip()->tiles().at(0);
  const auto* tilePaints = new testing::PaintCounter(tile);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !canvas.composite()->image().isNull(); }, 20000));
  // The strip renders on the window's timers, which the test moves.
  auto stripShows = [&](auto shown) {
    return QTest::qWaitFor(
        [&] {
          recovery.timers.advance(std::chrono::milliseconds(100));
          return shown();
        },
        20000);
  };
  ASSERT_TRUE(stripShows([&] { return !tile->tile().image.isNull(); }));
  NumberField* x = numberField("X");
  ASSERT_TRUE(x);
  QLineEdit* field = x->lineEdit();
  QTest::mouseClick(field, Qt::LeftButton);

  // Far past the left edge, the composite's margin there takes all the room
  // it may have (1,104 of its 552 pixels across the artboard).
  struct Case {
    const char* typed;
    double x;
    int leastLeftMargin;
  };
  for (const Case& c : {Case{"600", 600, 0}, Case{"-3000", -3000, 1104}, Case{"400", 400, 0}}) {
    SCOPED_TRACE(c.typed);
    const qint64 composite = canvas.composite()->image().cacheKey();
    const qint64 strip = tile->tile().image.cacheKey();
    field->selectAll();
    QTest::keyClicks(field, c.typed);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_EQ(document.layers[1].transform.x, c.x);

    EXPECT_EQ(canvas.layers()->frame(id(1))->layer().transform.x, c.x);
    const QRect artboard = canvas.artboard()->geometry();
    EXPECT_EQ(canvas.layers()->artboardFrame(), artboard);
    EXPECT_EQ(canvas.composite()->artboardFrame(), artboard);
    ASSERT_TRUE(canvas.composite()->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return canvas.composite()->image().cacheKey() != composite; },
                                20000));
    EXPECT_GE(canvas.composite()->imageMargins().left, c.leastLeftMargin);
    const int paintsBefore = tilePaints->paints();
    EXPECT_TRUE(stripShows([&] { return tile->tile().image.cacheKey() != strip; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return tilePaints->paints() > paintsBefore; }, 5000));
  }
}

}  // namespace
}  // namespace pictova
