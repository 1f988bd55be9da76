/*
 * Exercises the stop track without a real pointer: drags go straight to dragStop() and
 * endStopDrag(), keys are sent to the marker widgets. The track writes the gradient and the
 * selection through bindings and reports drags through the begin and end callbacks, and the tests
 * count both. A drag is a run of dragStop() calls closed by endStopDrag(), while a key press is a
 * single write without callbacks. After a test changes a bound value itself, it calls refresh()
 * before it reads the markers.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QTest>

#include "gradients/GradientFixtures.h"
#include "gradients/GradientStopHandle.h"
#include "gradients/GradientStopTrack.h"

namespace pictova {
namespace {

using testing::blue;
using testing::Gestures;
using testing::gradientOf;
using testing::green;
using testing::Held;
using testing::red;
using testing::stopAt;

// The track must stay the last member. Its constructor takes bindings and callbacks from the
// others, and the callbacks hold a pointer to gestures, which therefore has to outlive it.
class GradientStopTrackTest : public ::testing::Test {
 protected:
  GradientStopTrackTest()
      : track(gradient.binding(), selection.binding(), gestures.begin(), gestures.end()) {
    // Leaves 200 pixels between the insets, so one pixel is 0.005 of the gradient and 20 pixels
    // are 0.1.
    track.resize(200 + 2 * GradientStopTrack::sideInset, 66);
  }
  // Refers into the live gradient. Copy the id before a deletion, which moves or removes the stop
  // behind the reference.
  const Uuid& stopId(std::size_t i) const { return gradient.value->stops[i].id; }

  Held<IconGradient> gradient{
      gradientOf(GradientKind::linear, {stopAt(0.2, red), stopAt(0.4, green), stopAt(1, blue)})};
  Held<std::optional<Uuid>> selection;
  Gestures gestures;
  GradientStopTrack track;
};

TEST_F(GradientStopTrackTest, DragsSelectMoveAndBracketOnce) {
  struct Step {
    const char* what;
    double pointerX, translationX;
    double expectedLocation;  // of stop 0
    int began;
  };
  // The steps form one continuous drag, so each starts from the state the one before left. At
  // pointer 41 the location would be 0.205, but the dead zone holds it at 0.2. Pointer 60 gives 60
  // / 200 = 0.3, and 400 would give 2 and is clamped to 1.
  const Step steps[] = {
      {"press", 40, 0, 0.2, 0},
      {"inside the dead zone", 41, 0.5, 0.2, 0},
      {"first move", 60, 20, 0.3, 1},
      {"past its neighbour", 120, 80, 0.6, 1},
      {"beyond the right end", 400, 360, 1.0, 1},
      {"beyond the left end", -30, -70, 0.0, 1},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    track.dragStop(stopId(0), GradientStopTrack::sideInset + s.pointerX, s.translationX);
    EXPECT_EQ(*selection.value, stopId(0));
    EXPECT_DOUBLE_EQ(gradient.value->stops[0].location, s.expectedLocation);
    // The gesture begins with the first real move, not with the press, and is not begun again
    // while the drag goes on.
    EXPECT_EQ(gestures.began, s.began);
  }
  EXPECT_EQ(gradient.value->stops[1].location, 0.4);  // stored order kept, nothing re-sorted
  track.endStopDrag(stopId(0));
  // A repeated end finds no open drag and must not report a second one.
  track.endStopDrag(stopId(0));
  EXPECT_EQ(gestures.ended, 1);
}

TEST_F(GradientStopTrackTest, ClicksAndVanishedStopsWriteNothing) {
  // A press without movement selects the stop but opens no gesture, so the end that follows has
  // nothing to close.
  track.dragStop(stopId(2), 222, 0);
  track.endStopDrag(stopId(2));
  EXPECT_EQ(*selection.value, stopId(2));
  EXPECT_EQ(*gradient.writes, 0);
  EXPECT_EQ(gestures.began + gestures.ended, 0);

  // The translation of 30 is well past the dead zone, so only the unknown id can be what prevents
  // the write.
  track.dragStop(Uuid::generate(), 50, 30);
  EXPECT_EQ(*gradient.writes, 0);
  EXPECT_EQ(gestures.began, 0);

  // The insets exceed the widget's width here. The track width stops at 1, so a pointer position
  // can still be divided by it.
  track.resize(0, 66);
  EXPECT_EQ(track.trackWidth(), 1);
}

TEST_F(GradientStopTrackTest, MarkersSitAtTheirLocations) {
  track.show();
  track.refresh();
  ASSERT_EQ(track.markers().size(), 3u);
  // Location 0.2 of 200 pixels is 40, after an inset of 22. The tolerance allows for widget
  // geometry in whole pixels.
  EXPECT_NEAR(track.markers()[0]->geometry().center().x(), 22 + 40, 1);
  QAccessibleInterface* first = QAccessible::queryAccessibleInterface(track.markers()[0]);
  EXPECT_EQ(first->text(QAccessible::Name), QStringLiteral("Gradient stop"));
  EXPECT_EQ(first->text(QAccessible::Value), QStringLiteral("20 percent"));
  EXPECT_TRUE(first->state().focusable);
  EXPECT_FALSE(first->state().selected);
  *selection.value = stopId(1);
  track.refresh();
  EXPECT_TRUE(track.markers()[1]->isSelected());
  EXPECT_TRUE(QAccessible::queryAccessibleInterface(track.markers()[1])->state().selected);
}

TEST_F(GradientStopTrackTest, ArrowKeysStepTheFocusedStopOneWriteEach) {
  struct Step {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    double expectedLocation;  // of stop 0, from 0.2
    int writes;
  };
  // An arrow moves the stop by 0.01, with Shift by 0.1. From 0.01 a Shift step would reach -0.09;
  // it is clamped to 0 and still written, because the value changes. The next press at 0 changes
  // nothing, and Up is no step at all, so the count stays at 6.
  const Step steps[] = {
      {Qt::Key_Right, Qt::NoModifier, 0.21, 1},   {Qt::Key_Right, Qt::ShiftModifier, 0.31, 2},
      {Qt::Key_Left, Qt::ShiftModifier, 0.21, 3}, {Qt::Key_Left, Qt::ShiftModifier, 0.11, 4},
      {Qt::Key_Left, Qt::ShiftModifier, 0.01, 5}, {Qt::Key_Left, Qt::ShiftModifier, 0, 6},
      {Qt::Key_Left, Qt::NoModifier, 0, 6},       {Qt::Key_Up, Qt::NoModifier, 0, 6},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(QKeySequence(s.key | s.modifiers).toString().toStdString());
    QTest::keyClick(track.markers()[0], s.key, s.modifiers);
    EXPECT_NEAR(gradient.value->stops[0].location, s.expectedLocation, 1e-12);
    EXPECT_EQ(*gradient.writes, s.writes);  // clamped at an end: no write
    EXPECT_EQ(*selection.value, stopId(0));
  }
  EXPECT_EQ(gestures.began + gestures.ended, 0);  // each press is a change of its own
  EXPECT_EQ(gradient.value->stops[1].location, 0.4);
}

TEST_F(GradientStopTrackTest, TabReachesEachMarkerAndDeleteKeepsTwoStopsAtLeast) {
  track.show();
  QApplication::setActiveWindow(&track);
  // Keyboard focus exists only in the active window, so the hasFocus() checks would fail before
  // activation.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&track));
  for (auto* marker : track.markers()) EXPECT_EQ(marker->focusPolicy(), Qt::StrongFocus);
  track.markers()[0]->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(track.markers()[0], Qt::Key_Tab);
  EXPECT_TRUE(track.markers()[1]->hasFocus());
  EXPECT_EQ(*selection.value, stopId(1));  // the stop reached by Tab is the one edited

  const Uuid third = stopId(2);
  // The deletion shifts the third stop to index 1. Selection and focus both follow it, so the next
  // key press acts on the stop that is shown as selected.
  QTest::keyClick(track.markers()[1], Qt::Key_Delete);
  ASSERT_EQ(gradient.value->stops.size(), 2u);
  EXPECT_EQ(*selection.value, third);  // the stop now in its place
  ASSERT_EQ(track.markers().size(), 2u);
  EXPECT_TRUE(track.markers()[1]->hasFocus());

  // Backspace deletes like Delete. It takes the last marker in the row, so the selection has to
  // move back to the remaining stop.
  QTest::keyClick(track.markers()[1], Qt::Key_Backspace);
  ASSERT_EQ(gradient.value->stops.size(), 1u);
  const int writes = *gradient.writes;
  QTest::keyClick(track.markers()[0], Qt::Key_Delete);
  EXPECT_EQ(gradient.value->stops.size(), 1u);  // the last stop stays
  EXPECT_EQ(*gradient.writes, writes);
}

}  // namespace
}  // namespace pictova
