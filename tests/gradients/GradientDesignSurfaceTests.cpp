/*
 * Drives the design surface through its drag calls and checks what reaches the bound gradient, the
 * selection and the gesture callbacks. The bindings write into values held by the fixture, so each
 * write can be counted. Changes made directly to the held gradient reach the surface only through
 * refresh().
 */
#include <gtest/gtest.h>

#include "gradients/FreeformGradientPointControl.h"
#include "gradients/GradientDesignSurface.h"
#include "gradients/GradientFixtures.h"

namespace pictova {
namespace {

using testing::blue;
using testing::Gestures;
using testing::gradientOf;
using testing::Held;
using testing::red;
using testing::stopAt;

class GradientDesignSurfaceTest : public ::testing::Test {
 protected:
  GradientDesignSurfaceTest()
      : surface(gradient.binding(), selection.binding(), gestures.begin(), gestures.end()) {
    gradient.value->stops[0].x = 0.5;
    gradient.value->stops[0].y = 0.5;
    surface.resize(400, 300);
    surface.refresh();
  }
  Held<IconGradient> gradient{
      gradientOf(GradientKind::freeform, {stopAt(0, red), stopAt(1, blue)})};
  Held<std::optional<Uuid>> selection;
  Gestures gestures;
  // Declared last because its constructor takes bindings and callbacks from the members above,
  // which must exist first.
  GradientDesignSurface surface;
};

TEST_F(GradientDesignSurfaceTest, APointDragIsOneGestureWithBothCoordinatesInEachWrite) {
  const Uuid id = gradient.value->stops[0].id;
  const QPointF shown(200, 150);
  surface.dragPoint(id, {0.4, -0.5}, shown);  // dead zone: selects only
  EXPECT_EQ(*selection.value, id);
  EXPECT_EQ(*gradient.writes, 0);
  surface.dragPoint(id, {40, 0}, shown);
  // Offsets count from the start of the drag and do not add up: 40 / 400 and 30 / 300 each move
  // the point by 0.1, from 0.5 to 0.6.
  surface.dragPoint(id, {40, -30}, shown);
  EXPECT_EQ(gestures.began, 1);
  EXPECT_EQ(*gradient.writes, 2);
  EXPECT_NEAR(*gradient.value->stops[0].x, 0.6, 1e-9);
  EXPECT_NEAR(*gradient.value->stops[0].y, 0.6, 1e-9);
  surface.endPointDrag(id);
  EXPECT_EQ(gestures.ended, 1);

  // A click: selected, nothing written, an end with no begin.
  surface.endPointDrag(gradient.value->stops[1].id);
  EXPECT_EQ(gestures.began, 1);
  EXPECT_EQ(gestures.ended, 2);
}

TEST_F(GradientDesignSurfaceTest, HandlesExistOnlyForFreeformAndDescribeTheirPoints) {
  surface.show();
  ASSERT_EQ(surface.pointHandles().size(), 2u);
  EXPECT_EQ(surface.pointHandles()[0]->accessibleName(), QStringLiteral("Gradient point 1"));
  // This stop has no coordinates, so its location 1 is described as X 100 and Y falls back to 50.
  EXPECT_TRUE(surface.pointHandles()[1]->accessibleDescription().startsWith(
      QStringLiteral("X 100 percent · Y 50 percent · Radius 70 percent")));
  // A widget's pos() is its top left corner; the handle's centre lies 22 further in each
  // direction.
  EXPECT_EQ(surface.pointHandles()[0]->pos() + QPoint(22, 22), QPoint(200, 150));
  EXPECT_EQ(surface.pointHandles()[0]->focusPolicy(), Qt::StrongFocus);

  gradient.value->kind = GradientKind::linear;
  surface.refresh();
  EXPECT_TRUE(surface.pointHandles().empty());
}

}  // namespace
}  // namespace pictova
