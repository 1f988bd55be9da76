#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QPaintEvent>
#include <QTest>
#include <functional>

#include "canvas/CanvasHandleAccessibility.h"
#include "canvas/CanvasTestSupport.h"
#include "canvas/FakeImageRenderer.h"
#include "canvas/InteractiveLayerFrame.h"
#include "canvas/LayerInteractionOverlay.h"

namespace pictova {
namespace {

// The artboard's content at 0.5 points per unit, wired to an undo history
// that records one step per closed interaction that changed the project.
struct LayerInteractionOverlayTest : ::testing::Test {
  FakeCanvasEditor editor;
  FakeImageRenderer renders;
  std::vector<std::pair<IconProject, IconProject>> undoSteps;
  std::optional<IconProject> openSince;
  int began = 0, ended = 0;
  Uuid a = editor.add("A", 412, 512), b = editor.add("B", 712, 712);
  std::unique_ptr<LayerInteractionOverlay> overlay;

  void SetUp() override {
    editor.project.showGrid = false;
    overlay = std::make_unique<LayerInteractionOverlay>(
        editor.bindings(),
        LayerInteractionOverlay::Options{renders.layerRenderer(), renders.scheduler()});
    overlay->setInteractionCallbacks(
        [this] {
          ++began;
          if (!openSince) openSince = editor.project;
        },
        [this] {
          ++ended;
          if (openSince && !(*openSince == editor.project))
            undoSteps.emplace_back(*openSince, editor.project);
          openSince.reset();
        });
    overlay->resize(512, 512);
    overlay->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(overlay.get()));
  }

  // A pointer drag in small steps, as a hand would make it.
  void drag(QPoint from, QPoint to, int steps = 10) {
    QTest::mousePress(overlay.get(), Qt::LeftButton, {}, from);
    for (int step = 1; step <= steps; ++step)
      QTest::mouseMove(overlay.get(), from + (to - from) * step / steps);
    QTest::mouseRelease(overlay.get(), Qt::LeftButton, {}, to);
  }
};

TEST_F(LayerInteractionOverlayTest, DraggingOneLayerIsOneWriteAndOneUndoStep) {
  const IconProject before = editor.project;
  drag({206, 256}, {256, 236});  // A's centre, 50 right and 20 up
  EXPECT_EQ(editor.projectWrites, 1);
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);
  ASSERT_EQ(undoSteps.size(), 1u);
  EXPECT_EQ(undoSteps[0].first, before);
  EXPECT_EQ(editor.layer(a).transform.x, 512);
  EXPECT_EQ(editor.layer(a).transform.y, 552);
  EXPECT_EQ(editor.selection, std::set<Uuid>{a});  // the drag selected it first,
  EXPECT_EQ(editor.primary, a);
  EXPECT_EQ(editor.selectionWrites, 1);  // the layers and the primary one at once
  EXPECT_EQ(overlay->frame(a)->displayCenter(), QPointF(256, 236));
}

TEST_F(LayerInteractionOverlayTest, DraggingASelectionMovesItAllInOneUndoStep) {
  editor.selection = {a, b};
  editor.primary = b;
  overlay->refresh();
  QTest::mousePress(overlay.get(), Qt::LeftButton, {}, {206, 256});
  for (int x : {216, 226, 236}) QTest::mouseMove(overlay.get(), {x, 256});
  // The layers follow the pointer; the editor hears of it when the drag ends.
  EXPECT_EQ(overlay->frame(a)->displayCenter(), QPointF(236, 256));
  EXPECT_EQ(overlay->frame(b)->displayCenter().x(), 386);
  EXPECT_EQ(editor.layer(a).transform.x, 412);
  QTest::mouseMove(overlay.get(), {256, 256});
  QTest::mouseRelease(overlay.get(), Qt::LeftButton, {}, {256, 256});
  EXPECT_EQ(editor.projectWrites, 1);
  ASSERT_EQ(undoSteps.size(), 1u);
  EXPECT_EQ(editor.layer(a).transform.x, 512);
  EXPECT_EQ(editor.layer(b).transform.x, 812);
  EXPECT_FALSE(overlay->frame(a)->interactionTransform());
}

TEST_F(LayerInteractionOverlayTest, AnOptionDragPassesItsCopiesOnAtOnceAndTheirMoveAtTheEnd) {
  editor.selection = {a, b};
  editor.primary = a;
  overlay->refresh();
  auto optionMove = [&](QPoint at) {
    QMouseEvent move(QEvent::MouseMove, QPointF(at), overlay->mapToGlobal(QPointF(at)),
                     Qt::NoButton, Qt::LeftButton, Qt::AltModifier);
    QApplication::sendEvent(overlay.get(), &move);
  };
  QTest::mousePress(overlay.get(), Qt::LeftButton, {}, {206, 256});
  optionMove({216, 256});
  // The editor has the copies and the selection naming them straight away.
  ASSERT_EQ(editor.project.layers.size(), 4u);
  EXPECT_EQ(editor.selection.size(), 4u);
  const Uuid copyOfA = editor.project.layers[2].id;
  EXPECT_EQ(editor.layer(copyOfA).transform.x, 432);  // made and moved in one write
  optionMove({256, 256});
  EXPECT_EQ(editor.layer(copyOfA).transform.x, 432);
  QTest::mouseRelease(overlay.get(), Qt::LeftButton, Qt::AltModifier, {256, 256});
  EXPECT_EQ(editor.layer(copyOfA).transform.x, 512);
  EXPECT_EQ(editor.layer(a).transform.x, 412);
  EXPECT_EQ(editor.selection.size(), 2u);
  EXPECT_EQ(editor.primary, copyOfA);
  ASSERT_EQ(undoSteps.size(), 1u);
  EXPECT_EQ(undoSteps[0].first.layers.size(), 2u);
}

// A drag gives only the layers it moves copies of their own; the others stay
// shared with the project before it, as the undo history holds them.
TEST_F(LayerInteractionOverlayTest, ADragCopiesOnlyTheLayersItMoves) {
  const Uuid still = editor.add("Still", 200, 200);
  overlay->refresh();
  auto copiedBy = [&](const std::function<void()>& gesture) {
    const IconProject before = editor.project;
    gesture();
    std::set<Uuid> copied;
    editor.project.layers.forEachNotSharedWith(
        before.layers, [&](const IconLayer& layer) { copied.insert(layer.id); });
    return copied;
  };
  EXPECT_EQ(copiedBy([&] { drag({206, 256}, {256, 236}); }), std::set<Uuid>{a});
  editor.selection = {a, b};
  editor.primary = b;
  overlay->refresh();
  EXPECT_EQ(copiedBy([&] { drag({256, 236}, {236, 236}); }), (std::set<Uuid>{a, b}));
  EXPECT_EQ(editor.layer(still).transform.x, 200);
}

TEST_F(LayerInteractionOverlayTest, ThePrimaryLayersHandlesComeBeforeTheLayersAbove) {
  // B covers A's right handle.
  editor.layer(b).transform = {512, 512, 100, 100, 0};
  editor.selection = {a};
  editor.primary = a;
  overlay->refresh();
  drag({231, 256}, {256, 256});  // A's right edge, 25 points right
  EXPECT_EQ(editor.layer(a).transform.width, 150);
  EXPECT_EQ(editor.layer(b).transform, (LayerTransform{512, 512, 100, 100, 0}));
  EXPECT_EQ(undoSteps.size(), 1u);
}

TEST_F(LayerInteractionOverlayTest, EmptyArtboardClearsOrMarqueeSelects) {
  editor.selection = {a};
  editor.primary = a;
  overlay->refresh();
  QTest::mouseClick(overlay.get(), Qt::LeftButton, {}, {20, 20});
  EXPECT_TRUE(editor.selection.empty());
  drag({150, 100}, {420, 300});  // touches both layers
  EXPECT_EQ(editor.selection, (std::set<Uuid>{a, b}));
  EXPECT_EQ(began, 0);
}

TEST_F(LayerInteractionOverlayTest, LeavingTheApplicationEndsTheDrag) {
  QTest::mousePress(overlay.get(), Qt::LeftButton, {}, {206, 256});
  QTest::mouseMove(overlay.get(), {226, 256});
  QTest::mouseMove(overlay.get(), {246, 256});
  EXPECT_EQ(began, 1);
  emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
  EXPECT_EQ(ended, 1);
  QTest::mouseMove(overlay.get(), {266, 256});
  QTest::mouseRelease(overlay.get(), Qt::LeftButton, {}, {266, 256});
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(editor.projectWrites, 0);
  EXPECT_EQ(editor.layer(a).transform.x, 412);
}

// Beneath the frames, the composite draws every layer as one picture when a
// layer is masked: a frame then shows only its outline and handles, and a
// layer moved repaints along them and at the knob, not across the middle it
// covers nor as far as its shadow reaches. Drawing its own artwork, the
// frame repaints all of it.
TEST_F(LayerInteractionOverlayTest, AMovedLayerRepaintsOnlyWhatItsFrameShows) {
  PaintedRegions regions;
  overlay->installEventFilter(&regions);
  const Uuid mask = editor.add("Mask", 100, 100);
  editor.selection = {a};
  editor.primary = a;
  editor.layer(a).shadowOpacity = 0.5;
  editor.layer(a).shadowRadius = 40;
  for (const auto& [masked, rotation] :
       {std::pair{true, 0.0}, {true, 30.0}, {true, 6.0}, {false, 0.0}}) {
    SCOPED_TRACE(masked ? "under the composite" : "drawing its artwork");
    SCOPED_TRACE(rotation);
    editor.layer(a).transform.rotation = rotation;
    if (masked)
      editor.layer(b).maskLayerID = mask;
    else
      editor.layer(b).maskLayerID.reset();
    overlay->refresh();
    ASSERT_EQ(overlay->frame(a)->inputs().showsArtwork, !masked);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !regions.painted.isEmpty(); }));
    QTest::qWait(50);
    regions.painted = {};

    editor.layer(a).transform.x += 20;
    overlay->refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !regions.painted.isEmpty(); }));
    const QPoint origin = overlay->artboardFrame().topLeft();
    const InteractiveLayerFrame& frame = *overlay->frame(a);
    auto onScreen = [&](QPointF inBox) {
      return (frame.boxTransform().map(inBox) + origin).toPoint();
    };
    const double margin = InteractiveLayerFrame::handleMargin;
    const QSizeF size = frame.displaySize();
    const QPoint centre = (frame.displayCenter() + origin).toPoint();
    // The squares of the corners' handles, to their outer and inner corners.
    for (const double x : {-1, 1})
      for (const double y : {-1, 1})
        for (const double reach : {5.5, -5.5}) {
          const QPointF corner(margin + size.width() * (x + 1) / 2 + x * reach,
                               margin + size.height() * (y + 1) / 2 + y * reach);
          EXPECT_TRUE(regions.painted.contains(onScreen(corner)));
        }
    EXPECT_TRUE(regions.painted.contains(
        onScreen(InteractiveLayerFrame::rotationKnobCenter(size) - QPointF(0, 7))));
    EXPECT_EQ(regions.painted.contains(centre), !masked);
    // Below the lowest corner, where the shadow reaches but the handles do not.
    QPoint lowest = onScreen({margin, margin});
    for (const QPointF corner :
         {QPointF(margin + size.width(), margin), QPointF(margin, margin + size.height()),
          QPointF(margin + size.width(), margin + size.height())})
      if (onScreen(corner).y() > lowest.y()) lowest = onScreen(corner);
    EXPECT_EQ(regions.painted.contains(lowest + QPoint(0, 12)), !masked);
  }
}

// A frame that keeps its place is found there at a refresh: one whose layer
// moved in the stack, or whose neighbour went, still drags its own layer.
TEST_F(LayerInteractionOverlayTest, FramesDragTheirOwnLayersAfterAReorderAndARemoval) {
  const Uuid c = editor.add("C", 312, 312);
  overlay->refresh();
  const IconLayer bottom = editor.project.layers[0];  // A goes to the top
  editor.project.layers.erase(editor.project.layers.begin());
  editor.project.layers.push_back(bottom);
  overlay->refresh();
  drag({206, 256}, {226, 256});  // A's centre, 20 points right
  EXPECT_EQ(editor.layer(a).transform.x, 452);
  EXPECT_EQ(editor.layer(b).transform.x, 712);
  EXPECT_EQ(editor.layer(c).transform.x, 312);
  editor.project.layers.eraseIf([&](const IconLayer& layer) { return layer.id == b; });
  overlay->refresh();
  drag({156, 356}, {136, 356});  // C's centre, 20 points left
  EXPECT_EQ(editor.layer(c).transform.x, 272);
  EXPECT_EQ(editor.layer(a).transform.x, 452);
}

// A dragged layer snaps to where the others are now: one moved by an edit
// since the last drag, which refreshed its frame alone, among them.
TEST_F(LayerInteractionOverlayTest, ADragSnapsToWhereAnEditMovedAnotherLayer) {
  editor.project.showGrid = true;
  overlay->refresh();
  editor.layer(b).transform.y = 600;
  overlay->refresh();
  drag({206, 256}, {206, 214});  // A's centre, 84 units up: 4 short of B's
  EXPECT_EQ(editor.layer(a).transform.y, 600);
}

// A refresh after the selection changed, the layers as they were, gives
// each frame its place in the selection and draws the outlines of the
// selected frames alone, as one that makes every frame anew.
TEST_F(LayerInteractionOverlayTest, FramesFollowTheSelectionFromOneRefreshToTheNext) {
  const Uuid c = editor.add("C", 212, 212);
  const QPoint bLeftEdge = (overlay->artboardFrame().topLeft() + QPointF(356 - 25, 156)).toPoint();
  auto outlinePixel = [&] { return overlay->grab().toImage().pixelColor(bLeftEdge); };
  overlay->refresh();
  const QColor unselected = outlinePixel();
  struct Step {
    std::set<Uuid> selection;
    std::optional<Uuid> primary;
  };
  for (const Step& step : {Step{{a}, a}, Step{{a, b}, b}, Step{{a, b}, a}, Step{{c}, c},
                           Step{{}, std::nullopt}, Step{{b}, b}}) {
    editor.selection = step.selection;
    editor.primary = step.primary;
    overlay->refresh();
    // Named here: the editor's layer() writes, which would make every layer new.
    for (const auto& [layer, name] : {std::pair{a, "A"}, {b, "B"}, {c, "C"}}) {
      SCOPED_TRACE(name);
      EXPECT_EQ(overlay->frame(layer)->inputs().selected, step.selection.contains(layer));
      EXPECT_EQ(overlay->frame(layer)->inputs().showsControls, step.primary == layer);
    }
    EXPECT_EQ(outlinePixel() != unselected, step.selection.contains(b));
  }
}

TEST_F(LayerInteractionOverlayTest, OnlyShownLayersGetFrames) {
  editor.layer(b).isVisible = false;
  overlay->refresh();
  EXPECT_TRUE(overlay->frame(a));
  EXPECT_FALSE(overlay->frame(b));
  editor.layer(b).isVisible = true;
  overlay->setIsolatedLayerIDs({b});
  EXPECT_FALSE(overlay->frame(a));
  ASSERT_TRUE(overlay->frame(b));
  EXPECT_EQ(overlay->shownTransforms().size(), 1u);
}

TEST_F(LayerInteractionOverlayTest, ThePrimaryLayersHandlesAreAdjustableForAssistiveTechnology) {
  EXPECT_TRUE(overlay->handleStandIns().empty());
  editor.layer(a).name = "Badge";
  editor.selection = {a};
  editor.primary = a;
  overlay->refresh();
  ASSERT_EQ(overlay->handleStandIns().size(), 9u);  // eight resize handles and the knob

  QAccessibleInterface* right = QAccessible::queryAccessibleInterface(overlay->handleStandIns()[3]);
  ASSERT_TRUE(right && right->valueInterface());
  EXPECT_EQ(right->text(QAccessible::Name), "Resize right of Badge");
  EXPECT_EQ(right->text(QAccessible::Value), "100 by 100 pixels");
  right->valueInterface()->setCurrentValue(200.0);  // one step up: 2 units
  EXPECT_EQ(editor.layer(a).transform.width, 102);
  EXPECT_EQ(editor.layer(a).transform.height, 100);
  EXPECT_EQ(right->valueInterface()->currentValue().toDouble(), 102);

  QAccessibleInterface* knob = QAccessible::queryAccessibleInterface(overlay->handleStandIns()[8]);
  ASSERT_TRUE(knob && knob->actionInterface());
  knob->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
  EXPECT_EQ(editor.layer(a).transform.rotation, 359);
  EXPECT_EQ(knob->text(QAccessible::Value), "359 degrees");
  EXPECT_EQ(began, 0);  // adjustments are not gestures
  // Each step is one write, and only the primary layer has stand-ins.
  EXPECT_EQ(editor.projectWrites, 2);
  editor.layer(a).isLocked = true;
  overlay->refresh();
  EXPECT_TRUE(overlay->handleStandIns().empty());
}

}  // namespace
}  // namespace pictova
