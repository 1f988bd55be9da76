#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cmath>
#include <numbers>

#include "canvas/GradientTransformOverlay.h"
#include "canvas/GradientTransformOverlayView.h"
#include "canvas/HeldModifiers.h"

namespace pictova {
namespace {

using Handle = GradientTransformOverlay::Handle;
using namespace held;

// A gradient held by the test, with every write and bracket call counted.
struct GradientTransformOverlayTest : ::testing::Test {
  IconGradient gradient = [] {
    IconGradient g;
    g.angle = 0;
    return g;
  }();
  int writes = 0, began = 0, ended = 0;

  std::unique_ptr<GradientTransformOverlay> overlay(QSizeF size) {
    return std::make_unique<GradientTransformOverlay>(
        Binding<IconGradient>{[this] { return gradient; },
                              [this](const IconGradient& value) {
                                gradient = value;
                                ++writes;
                              }},
        size, [this] { ++began; }, [this] { ++ended; });
  }
};

TEST(GradientTransformGeometry, ReferenceLengthAndDefaultHandles) {
  EXPECT_EQ(GradientTransformOverlay::referenceLength({100, 100}), 120);
  EXPECT_EQ(GradientTransformOverlay::referenceLength({1000, 500}), 360);
  IconGradient g;  // no scales: 100 %, handles 60 pt from the centre on 100 × 100
  g.angle = 0;
  EXPECT_EQ(GradientTransformOverlay::center(g, {100, 100}), QPointF(50, 50));
  EXPECT_EQ(GradientTransformOverlay::widthHandlePosition(g, {100, 100}), QPointF(110, 50));
  EXPECT_EQ(GradientTransformOverlay::heightHandlePosition(g, {100, 100}), QPointF(50, 110));
  g.angle = 90;  // the main axis turns counter-clockwise on screen: up
  const QPointF up = GradientTransformOverlay::widthHandlePosition(g, {100, 100});
  EXPECT_NEAR(up.x(), 50, 1e-9);
  EXPECT_NEAR(up.y(), -10, 1e-9);
}

TEST_F(GradientTransformOverlayTest, WidthDragSetsAngleAndScale) {
  struct Case {
    const char* name;
    double towardsDegrees;  // direction of the pointer from the centre
    double distance;
    CanvasModifiers modifiers;
    double angle;
    double scaleX;
  };
  // On a 100 × 100 surface the reference length is 120: 60 pt out is 100 %.
  const Case cases[] = {
      {"shift 52 snaps down", 52, 60, shift, 45, 1},
      {"shift 52.5 snaps up", 52.5, 60, shift, 60, 1},
      {"below the axis", -1, 60, none, 359, 1},
      {"onto the centre", 0, 0, none, 0, 0.05},
      {"far out keeps 4", 30, 10000, none, 30, 4},
      {"tiny keeps 0.05", 30, 1, none, 30, 0.05},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    gradient.angle = 0;
    gradient.scaleX.reset();
    auto o = overlay({100, 100});
    const QPointF start = GradientTransformOverlay::widthHandlePosition(gradient, {100, 100});
    const double r = c.towardsDegrees * std::numbers::pi / 180;
    const QPointF target = QPointF(50, 50) + c.distance * QPointF(std::cos(r), -std::sin(r));
    o->dragChanged(Handle::widthAndRotation, start, target, c.modifiers);
    EXPECT_NEAR(gradient.angle, c.angle, 1e-6);
    EXPECT_NEAR(*gradient.scaleX, c.scaleX, 1e-9);
  }
}

TEST_F(GradientTransformOverlayTest, HeightDragMeasuresAcrossTheStartAxis) {
  auto o = overlay({100, 100});
  const QPointF start = GradientTransformOverlay::heightHandlePosition(gradient, {100, 100});
  // Onto the main axis line: nothing across is left.
  o->dragChanged(Handle::height, start, QPointF(90, 50), none);
  EXPECT_EQ(*gradient.scaleY, 0.05);
  o->dragChanged(Handle::height, start, QPointF(10, 50 + 120), none);
  EXPECT_NEAR(*gradient.scaleY, 2.0, 1e-9);
  o->dragChanged(Handle::height, start, QPointF(10, 5000), none);
  EXPECT_EQ(*gradient.scaleY, 4);
  EXPECT_EQ(gradient.angle, 0);  // only the height changes
  EXPECT_EQ(gradient.centerX, 0.5);
}

TEST_F(GradientTransformOverlayTest, CentreDragKeepsItsOffsetAndStaysOnTheSurface) {
  auto o = overlay({200, 100});
  // Grabbed 5 pt off the centre: the centre keeps that offset.
  o->dragChanged(Handle::center, {105, 50}, {125, 40}, none);
  EXPECT_DOUBLE_EQ(gradient.centerX, 0.6);
  EXPECT_DOUBLE_EQ(gradient.centerY, 0.6);
  o->dragChanged(Handle::center, {105, 50}, {-500, 900}, none);
  EXPECT_EQ(gradient.centerX, 0);
  EXPECT_EQ(gradient.centerY, 0);
  o->dragEnded(Handle::center);

  auto flat = overlay({0, 100});
  flat->dragChanged(Handle::center, {0, 0}, {30, 30}, none);
  EXPECT_EQ(gradient.centerX, 0.5);
  EXPECT_EQ(gradient.centerY, 0.5);
}

TEST_F(GradientTransformOverlayTest, AdjustmentsStepTheScaleWithinItsLimits) {
  auto o = overlay({100, 100});
  o->adjust(Handle::widthAndRotation, +1);
  EXPECT_DOUBLE_EQ(*gradient.scaleX, 1.05);
  gradient.scaleX.reset();
  o->adjust(Handle::widthAndRotation, -1);
  EXPECT_DOUBLE_EQ(*gradient.scaleX, 0.95);
  gradient.scaleY = 3.98;
  o->adjust(Handle::height, +1);
  EXPECT_EQ(*gradient.scaleY, 4);
  gradient.scaleY = 0.07;
  o->adjust(Handle::height, -1);
  EXPECT_EQ(*gradient.scaleY, 0.05);
  o->adjust(Handle::center, +1);
  EXPECT_EQ(began + ended, 0);  // not bracketed
  EXPECT_EQ(o->accessibleValue(Handle::height), "5 percent");
  EXPECT_EQ(o->accessibleValue(Handle::widthAndRotation), "95 percent · 0 degrees");
}

TEST_F(GradientTransformOverlayTest, BracketCallsFollowTheDrags) {
  auto o = overlay({100, 100});
  o->reset();  // a scene change without a drag still reports one end
  EXPECT_EQ(ended, 1);
  ASSERT_TRUE(o->press({50, 50}));  // the centre handle
  o->move({60, 50}, none);
  o->move({70, 50}, none);
  EXPECT_EQ(began, 3);  // every change announces the interaction
  o->release();
  EXPECT_EQ(ended, 2);
  o->move({90, 50}, none);  // no drag any more
  EXPECT_EQ(began, 3);
  EXPECT_FALSE(o->press({2, 2}));  // off every handle
  o.reset();                       // going away ends once more
  EXPECT_EQ(ended, 3);
}

TEST_F(GradientTransformOverlayTest, ViewDrivesTheHandlesWithThePointer) {
  GradientTransformOverlayView view(
      Binding<IconGradient>{[this] { return gradient; },
                            [this](const IconGradient& value) { gradient = value; }},
      [this] { ++began; }, [this] { ++ended; });
  view.resize(100, 100);
  view.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
  // Showing may change the application's state, which ends any interaction.
  QApplication::processEvents();
  const int endedBefore = ended;
  QTest::mousePress(&view, Qt::LeftButton, {}, QPoint(110 - 10, 50));  // inside the hit circle
  QTest::mouseMove(&view, QPoint(50, 50 - 30));
  QTest::mouseRelease(&view, Qt::LeftButton, {}, QPoint(50, 50 - 30));
  // The handle travelled with the pointer to (60, 20): 10 right, 30 up of the centre.
  EXPECT_NEAR(gradient.angle, 71.565, 0.001);
  EXPECT_GE(began, 2);
  EXPECT_EQ(ended, endedBefore + 1);
}

}  // namespace
}  // namespace pictova
