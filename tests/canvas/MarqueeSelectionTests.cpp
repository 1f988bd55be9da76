#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "canvas/CanvasTestSupport.h"
#include "canvas/MarqueeSelection.h"
#include "canvas/MarqueeSelectionRectangle.h"
#include "canvas/WorkspaceMarqueeSelectionSurface.h"

namespace pictova {
namespace {

TEST(MarqueeSelection, ApplyTable) {
  IconLayer bottom, middle, top;
  const std::vector<IconLayer> layers{bottom, middle, top};
  const Uuid a = bottom.id, b = middle.id, c = top.id;
  using Set = std::set<Uuid>;
  using Primary = std::optional<Uuid>;
  struct Case {
    const char* name;
    Set hits, original;
    bool shift, command;
    Primary primary;
    MarqueeSelection::Outcome expected;
  } cases[] = {
      {"plain: the hits, topmost hit primary", {a, b}, {c}, false, false, c, {{a, b}, b}},
      {"shift: union, primary topmost hit", {a, b}, {c}, true, false, c, {{a, b, c}, b}},
      {"both held: shift wins", {a}, {c}, true, true, c, {{a, c}, a}},
      {"command: toggled, hit primary", {a, c}, {c}, false, true, c, {{a}, a}},
      {"shift, no hits: unchanged", {}, {b, c}, true, false, b, {{b, c}, b}},
      {"shift, no hits, no primary stays none",
       {},
       {b, c},
       true,
       false,
       std::nullopt,
       {{b, c}, {}}},
      // Command deselects the primary without hitting a selected layer: the
      // topmost remaining selected layer takes over.
      {"command drops the primary", {c}, {a, b, c}, false, true, c, {{a, b}, b}},
      {"command keeps a primary still selected", {c}, {a, b, c}, false, true, a, {{a, b}, a}},
      {"plain, no hits: empty", {}, {a, b}, false, false, a, {{}, {}}},
  };
  for (const Case& t : cases)
    EXPECT_EQ(MarqueeSelection::apply(layers, t.hits, t.original, t.shift, t.command, t.primary),
              t.expected)
        << t.name;
}

// A workspace 1200 × 1000 points with the artboard drawn at half size, its
// top-left corner at (100, 100): a layer at artboard (x, y) shows at
// (100 + x / 2, 100 + (1024 − y) / 2); 100-unit layers are 50 points wide.
struct WorkspaceSurfaceTest : ::testing::Test {
  FakeCanvasEditor editor;
  Uuid a = editor.add("A", 200, 824);            // shows at (200, 200)
  Uuid b = editor.add("B", 400, 824);            // (300, 200), overlapping nothing
  Uuid hidden = editor.add("Hidden", 600, 824);  // (400, 200)
  Uuid overA = editor.add("Over A", 220, 824);   // (210, 200), above A
  Uuid far = editor.add("Far", 800, 224);        // (500, 500)
  std::optional<QPointF> start, current;
  WorkspaceMarqueeSelectionSurface surface{editor.bindings(),
                                           Binding<std::optional<QPointF>>::of(start),
                                           Binding<std::optional<QPointF>>::of(current)};

  void SetUp() override {
    editor.layer(hidden).isVisible = false;
    surface.resize(1200, 1000);
    surface.setArtboardFrame(QRectF(100, 100, 512, 512));
    surface.show();
  }

  void move(QPoint to, Qt::KeyboardModifiers modifiers) {
    QMouseEvent event(QEvent::MouseMove, QPointF(to), surface.mapToGlobal(QPointF(to)),
                      Qt::NoButton, Qt::LeftButton, modifiers);
    QApplication::sendEvent(&surface, &event);
  }
  // A marquee drag with the modifiers held at each change, in order.
  void drag(QPoint from, QPoint to, std::vector<Qt::KeyboardModifiers> modifiersPerChange) {
    QTest::mousePress(&surface, Qt::LeftButton, modifiersPerChange.front(), from);
    const int steps = static_cast<int>(modifiersPerChange.size());
    for (int i = 1; i <= steps; ++i)
      move(from + (to - from) * i / steps, modifiersPerChange[i - 1]);
    QTest::mouseRelease(&surface, Qt::LeftButton, modifiersPerChange.back(), to);
  }
};

TEST_F(WorkspaceSurfaceTest, ClicksClearTheSelectionUnlessShiftOrControlIsHeld) {
  editor.selection = {a, b};
  editor.primary = b;
  QTest::mouseClick(&surface, Qt::LeftButton, Qt::ShiftModifier, QPoint(800, 800));
  QTest::mouseClick(&surface, Qt::LeftButton, Qt::ControlModifier, QPoint(800, 800));
  EXPECT_EQ(editor.selection, (std::set<Uuid>{a, b}));
  EXPECT_EQ(editor.primary, b);
  QTest::mouseClick(&surface, Qt::LeftButton, Qt::NoModifier, QPoint(800, 800));
  EXPECT_TRUE(editor.selection.empty());
  EXPECT_EQ(editor.primary, std::nullopt);
  EXPECT_EQ(editor.projectWrites, 0);
}

TEST_F(WorkspaceSurfaceTest, MarqueesInBothDirectionsSkipHiddenLayers) {
  for (auto [from, to] : {std::pair{QPoint(150, 150), QPoint(450, 250)},
                          std::pair{QPoint(450, 250), QPoint(150, 150)}}) {
    editor.selection = {far};
    editor.primary = far;
    drag(from, to, {Qt::NoModifier, Qt::NoModifier, Qt::NoModifier});
    EXPECT_EQ(editor.selection, (std::set<Uuid>{a, b, overA}));
    EXPECT_EQ(editor.primary, overA);  // the higher of the overlapping hits
    EXPECT_EQ(start, std::nullopt);    // the marquee is gone after the drag
    EXPECT_EQ(current, std::nullopt);
  }
}

TEST_F(WorkspaceSurfaceTest, IsolationLimitsTheHits) {
  surface.setIsolatedLayerIDs({a, far});
  drag(QPoint(150, 150), QPoint(450, 250), {Qt::NoModifier, Qt::NoModifier});
  EXPECT_EQ(editor.selection, std::set<Uuid>{a});
  EXPECT_EQ(editor.primary, a);
}

TEST_F(WorkspaceSurfaceTest, ModifiersCountOnlyAtTheFirstChange) {
  editor.selection = {far};
  editor.primary = far;
  // Shift released after the first change: still a union with the original.
  drag(QPoint(150, 150), QPoint(350, 250),
       {Qt::ShiftModifier, Qt::NoModifier, Qt::NoModifier, Qt::NoModifier});
  EXPECT_EQ(editor.selection, (std::set<Uuid>{a, b, overA, far}));

  // Control toggles against the selection held when the drag began.
  editor.selection = {a, far};
  drag(QPoint(176, 150), QPoint(184, 250), {Qt::ControlModifier, Qt::ControlModifier});
  EXPECT_EQ(editor.selection, std::set<Uuid>{far});
}

TEST_F(WorkspaceSurfaceTest, TheMarqueePointsFollowTheDragAndSmallDragsAreClicks) {
  editor.selection = {far};
  QTest::mousePress(&surface, Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
  move(QPoint(151, 151), Qt::NoModifier);  // under 3 points: no marquee yet
  EXPECT_EQ(start, std::nullopt);
  move(QPoint(250, 190), Qt::NoModifier);
  EXPECT_EQ(start, QPointF(150, 150));
  EXPECT_EQ(current, QPointF(250, 190));
  EXPECT_EQ(MarqueeSelectionRectangle::spanned(*current, *start), QRectF(150, 150, 100, 40));
  EXPECT_EQ(editor.selection, (std::set<Uuid>{a, overA}));  // rewritten at every change
  surface.hide();  // disappearing drops the marquee without another update
  EXPECT_EQ(start, std::nullopt);
  EXPECT_EQ(editor.selection, (std::set<Uuid>{a, overA}));
  surface.show();

  // A marquee 0.5 point high selects nothing.
  drag(QPoint(150, 200), QPoint(450, 200), {Qt::NoModifier});
  EXPECT_TRUE(editor.selection.empty());
  // A 2-point wobble is a click.
  editor.selection = {far};
  QTest::mousePress(&surface, Qt::LeftButton, Qt::ShiftModifier, QPoint(150, 150));
  move(QPoint(152, 150), Qt::ShiftModifier);
  QTest::mouseRelease(&surface, Qt::LeftButton, Qt::ShiftModifier, QPoint(152, 150));
  EXPECT_EQ(editor.selection, std::set<Uuid>{far});
}

}  // namespace
}  // namespace pictova
