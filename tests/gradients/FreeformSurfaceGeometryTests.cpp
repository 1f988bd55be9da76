/*
 * Pins down the mapping between gradient stops and the handles drawn for them on a design surface.
 * Stops hold unit coordinates with y pointing up, while handles use surface coordinates with y
 * pointing down. The tests go from stop to displayed point, then to the handle layout, which may
 * shift a handle away from its point, and back again through dragging. Keyboard nudges and the
 * limits on the gradient's scales are checked separately.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "gradients/FreeformSurfaceGeometry.h"
#include "gradients/GradientFixtures.h"

namespace pictova {
namespace {

using Geometry = FreeformSurfaceGeometry;
using testing::blue;
using testing::gradientOf;
using testing::red;
using testing::stopAt;

IconGradient pointAt(double x, double y) {
  auto g = gradientOf(GradientKind::freeform, {stopAt(0, red)});
  g.stops[0].x = x;
  g.stops[0].y = y;
  return g;
}

TEST(FreeformSurfaceGeometry, RingPointsAndExplicitPoints) {
  auto g = gradientOf(GradientKind::freeform, {stopAt(0, red), stopAt(0.5, blue)});
  // This gives 88.2, so the first stop, which has no coordinates of its own, lies at (288.2, 150),
  // straight to the right of the centre.
  const double ring = 300 * 0.7 * 0.42;
  const QPointF first = Geometry::displayedPoint(g, 0, 400, 300);
  EXPECT_NEAR(first.x(), 200 + ring, 1e-9);
  EXPECT_NEAR(first.y(), 150, 1e-9);
  // The second of two stops sits at about (211.4, 237.5): the sine is negative here, and
  // subtracting it moves the point down the surface.
  const double phi = 1.7 + std::numbers::pi;
  const QPointF second = Geometry::displayedPoint(g, 1, 400, 300);
  EXPECT_NEAR(second.x(), 200 + ring * std::cos(phi), 1e-9);
  EXPECT_NEAR(second.y(), 150 - ring * std::sin(phi), 1e-9);
  g.stops[1].x = 0.25;  // x without y: still on the ring
  EXPECT_EQ(Geometry::displayedPoint(g, 1, 400, 300), second);

  // Explicit coordinates replace the ring: 0.25 * 400 = 100 across, and (1 - 0.75) * 300 = 75 from
  // the top.
  const QPointF placed = Geometry::displayedPoint(pointAt(0.25, 0.75), 0, 400, 300);
  EXPECT_NEAR(placed.x(), 100, 1e-9);
  EXPECT_NEAR(placed.y(), 75, 1e-9);
}

TEST(FreeformSurfaceGeometry, HandlesNearEdgesAndOnTopOfEachOther) {
  const double w = 600, h = 400;
  struct Case {
    const char* what;
    double rawX;  // distance of the raw point from the left edge
    Geometry::HandleState state;
    bool proxy;
    double shownX;
  };
  // Handles are kept 24 from the edge. A point at 10 has its handle moved by 14 and counts as
  // outside, whereas 23.6 is moved by only 0.4 and stays normal without a proxy.
  const Case cases[] = {
      {"inside", 200, Geometry::HandleState::normal, false, 200},
      {"10 from the edge", 10, Geometry::HandleState::outside, true, 24},
      {"0.4 into the margin", 23.6, Geometry::HandleState::normal, false, 24},
      {"beyond the edge", -50, Geometry::HandleState::outside, true, 24},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto layout = Geometry::layout(pointAt(c.rawX / w, 0.5), w, h);
    ASSERT_EQ(layout.size(), 1u);
    EXPECT_EQ(layout[0].state, c.state);
    EXPECT_EQ(layout[0].usesProxy, c.proxy);
    EXPECT_NEAR(layout[0].shown.x(), c.shownX, 1e-9);
  }

  auto twins = pointAt(0.5, 0.5);
  // The copy shares the position but needs its own id, since a stop is identified by id and not by
  // where it lies.
  twins.stops.push_back(twins.stops[0]);
  twins.stops[1].id = Uuid::generate();
  const auto layout = Geometry::layout(twins, w, h);
  EXPECT_EQ(layout[0].state, Geometry::HandleState::normal);
  EXPECT_EQ(layout[1].state, Geometry::HandleState::overlapped);
  EXPECT_TRUE(layout[1].usesProxy);
  // Both points are at (300, 200). The first handle keeps that place and the second is set 44 to
  // the right.
  EXPECT_NEAR(layout[1].shown.x(), 344, 1e-9);
  EXPECT_NEAR(layout[1].shown.y(), 200, 1e-9);

  // Dragging the offset handle 10 to the right puts its point under the handle.
  const auto start = Geometry::dragStart(twins, w, h, layout[1].shown);
  const QPointF moved = Geometry::draggedPoint(start, {10, 0}, w, h);
  // The result is 344 + 10, not 300 + 10: the drag starts from where the handle is shown, so the
  // point jumps to the pointer.
  EXPECT_NEAR(moved.x() * w, 354, 1e-9);
  EXPECT_NEAR(moved.y(), 0.5, 1e-12);
}

TEST(FreeformSurfaceGeometry, AZeroDragReturnsTheStoredPointUnderRotationAndScale) {
  // With unequal scales, rotating and scaling do not commute, so a drag that undid them in the
  // wrong order would miss the stored point.
  const struct {
    double angle, scaleX, scaleY, centerX, centerY;
  } frames[] = {
      {0, 1, 1, 0.5, 0.5},      {90, 1, 1, 0.5, 0.5},     {37, 2, 0.5, 0.3, 0.6},
      {-120, 0.7, 3, 0.8, 0.2}, {200, 0.05, 4, 0.5, 0.5},
  };
  for (const auto& f : frames) {
    auto g = pointAt(0.42, 0.61);
    g.angle = f.angle;
    g.scaleX = f.scaleX;
    g.scaleY = f.scaleY;
    g.centerX = f.centerX;
    g.centerY = f.centerY;
    const QPointF shown = Geometry::displayedPoint(g, 0, 500, 320);
    const QPointF back =
        Geometry::draggedPoint(Geometry::dragStart(g, 500, 320, shown), {0, 0}, 500, 320);
    EXPECT_NEAR(back.x(), 0.42, 1e-9) << f.angle;
    EXPECT_NEAR(back.y(), 0.61, 1e-9) << f.angle;
  }
  // A surface without any size offers nothing to divide by; the answer is the middle of the unit
  // square.
  EXPECT_EQ(Geometry::draggedPoint(Geometry::dragStart(pointAt(0.1, 0.1), 0, 0, {}), {5, 5}, 0, 0),
            QPointF(0.5, 0.5));
}

TEST(FreeformSurfaceGeometry, NudgesMoveInTheGradientsOwnAxesInOneWrite) {
  auto g = pointAt(0.95, 0.5);
  using D = Geometry::Direction;
  // The large step would pass the edge from 0.95, so the coordinate is clamped to exactly 1. The
  // small step below is 0.01.
  EXPECT_EQ(Geometry::nudged(g, g.stops[0].id, D::right, true)->stops[0].x, 1.0);
  EXPECT_NEAR(*Geometry::nudged(g, g.stops[0].id, D::up, false)->stops[0].y, 0.51, 1e-12);
  EXPECT_NEAR(*Geometry::nudged(g, g.stops[0].id, D::left, false)->stops[0].x, 0.94, 1e-12);
  // An id that no stop has gives an empty result instead of an unchanged gradient.
  EXPECT_FALSE(Geometry::nudged(g, Uuid::generate(), D::up, false));

  // A ring point gets both coordinates at its first nudge.
  auto ring = gradientOf(GradientKind::freeform, {stopAt(0.3, red)});
  const auto first = Geometry::nudged(ring, ring.stops[0].id, D::down, false);
  // The start is the stop's location for x and 0.5 for y, not its place on the ring: 0.3 stays,
  // and 0.5 - 0.01 = 0.49.
  EXPECT_NEAR(*first->stops[0].x, 0.3, 1e-12);
  EXPECT_NEAR(*first->stops[0].y, 0.49, 1e-12);

  // Rotated a quarter turn, "up" moves the handle to the left on screen.
  g = pointAt(0.5, 0.5);
  g.angle = 90;
  const auto up = Geometry::nudged(g, g.stops[0].id, D::up, true);
  // On a 400 wide surface, more than 30 to the left means that the large step exceeds 0.075.
  EXPECT_LT(Geometry::displayedPoint(*up, 0, 400, 400).x(), 200 - 30);
}

TEST(FreeformSurfaceGeometry, ScalesAreMadeUsable) {
  const struct {
    std::optional<double> in;
    // A negative scale loses its sign, finite values are held within 0.05 to 4, and missing or
    // non-finite ones become 1.
    double out;
  } cases[] = {{std::nullopt, 1}, {-2, 2}, {0, 0.05}, {9, 4}, {NAN, 1}, {INFINITY, 1}};
  for (const auto& c : cases) EXPECT_EQ(Geometry::effectiveScale(c.in), c.out);
}

}  // namespace
}  // namespace pictova
