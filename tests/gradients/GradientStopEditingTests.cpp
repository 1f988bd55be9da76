/*
 * Checks the editing functions behind the gradient designer as plain value operations: each takes
 * a gradient and returns a result, with no widget or binding involved. Adding, deleting and
 * resetting return the new gradient together with the stop to select next, so both are checked as
 * a pair. Most cases are tables of input and expected result. Stops may be stored in any order,
 * and several inputs are unsorted to hold the functions to that.
 */
#include <gtest/gtest.h>

#include "gradients/GradientFixtures.h"
#include "gradients/GradientStopEditing.h"

namespace pictova {
namespace {

using testing::blue;
using testing::gradientOf;
using testing::green;
using testing::red;
using testing::stopAt;

// Keeps the locations in the order given, sorted or not. An empty list gives a gradient without
// stops.
IconGradient atLocations(std::initializer_list<double> locations) {
  IconGradient g = gradientOf(GradientKind::linear, {});
  for (double l : locations) g.stops.push_back(stopAt(l, red));
  return g;
}

TEST(GradientStopEditing, NewStopGoesIntoTheWidestGapLowestFirst) {
  // Only gaps between stops count, so {0.4, 0.6} gives 0.5 although the space outside is wider.
  // With {0, 0.5, 1} both gaps are equal and the lower wins: 0.25. Coincident stops leave a gap of
  // zero at 0.3, and fewer than two stops have no gap, which gives 1.0.
  const struct {
    std::initializer_list<double> stops;
    double expected;
  } cases[] = {
      {{0, 1}, 0.5},          {{0, 0.5, 1}, 0.25}, {{0, 0.5, 0.75}, 0.25}, {{0.4, 0.6}, 0.5},
      {{0.3, 0.3, 0.3}, 0.3}, {{0.7}, 1.0},        {{1, 0, 0.5}, 0.25},    {{}, 1.0},
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(GradientStopEditing::newStopLocation(atLocations(c.stops)), c.expected);
}

TEST(GradientStopEditing, ColourAtALocationInterpolatesWithoutExtrapolating) {
  // Stored from high to low on purpose. At 0.5 the share of blue is (0.5 - 0.2) / (0.8 - 0.2) =
  // 0.5; outside 0.2 to 0.8 the nearest stop's colour holds.
  auto g = gradientOf(GradientKind::linear, {stopAt(0.8, blue), stopAt(0.2, red)});
  const struct {
    double t;
    RGBAColor expected;
  } cases[] = {
      {0, red}, {0.2, red}, {0.5, {0.5, 0, 0.5, 1}}, {0.8, blue}, {1, blue},
  };
  for (const auto& c : cases) {
    const RGBAColor got = GradientStopEditing::colorAtLocation(g, c.t);
    EXPECT_NEAR(got.red, c.expected.red, 1e-12) << c.t;
    EXPECT_NEAR(got.blue, c.expected.blue, 1e-12) << c.t;
  }
  // Two stops at one location span a width of zero, which must not lead to a division. The stop
  // stored first supplies the colour.
  const auto same = gradientOf(GradientKind::linear, {stopAt(0.5, green), stopAt(0.5, blue)});
  EXPECT_EQ(GradientStopEditing::colorAtLocation(same, 0.5), green);
}

TEST(GradientStopEditing, AddStopTakesTheColourThereAndAPointOnlyWhenFreeform) {
  for (GradientKind kind : {GradientKind::linear, GradientKind::radial, GradientKind::freeform}) {
    const auto g = gradientOf(kind, {stopAt(0, red), stopAt(1, blue)});
    const auto edit = GradientStopEditing::addStop(g);
    ASSERT_EQ(edit.gradient.stops.size(), 3u);
    // The new stop is appended, not sorted in by location, so back() finds it even though it lies
    // between the other two.
    const GradientStop& added = edit.gradient.stops.back();
    EXPECT_EQ(edit.selection, added.id);
    EXPECT_DOUBLE_EQ(added.location, 0.5);
    EXPECT_EQ(added.color, (RGBAColor{0.5, 0, 0.5, 1}));
    EXPECT_EQ(added.radius, std::nullopt);
    if (kind == GradientKind::freeform) {
      EXPECT_EQ(added.x, 0.5);
      EXPECT_EQ(added.y, 0.5);
    } else {
      EXPECT_EQ(added.x, std::nullopt);
      EXPECT_EQ(added.y, std::nullopt);
    }
  }
  const auto single =
      GradientStopEditing::addStop(gradientOf(GradientKind::linear, {stopAt(0.3, green)}));
  // With a single stop at 0.3 the new one goes to the right end and takes the only colour there
  // is.
  EXPECT_DOUBLE_EQ(single.gradient.stops.back().location, 1.0);
  EXPECT_EQ(single.gradient.stops.back().color, green);
}

TEST(GradientStopEditing, DeleteSelectsTheStopNowInItsPlace) {
  // Deleting the middle stop selects the one after it; deleting the last has none after it and
  // falls back to the one before. No selection, or an id that is not in the gradient, gives no
  // edit at all.
  const auto g =
      gradientOf(GradientKind::linear, {stopAt(0, red), stopAt(0.5, green), stopAt(1, blue)});
  const struct {
    std::optional<Uuid> selection;
    std::optional<Uuid> expected;  // none: nothing happens
  } cases[] = {
      {g.stops[1].id, g.stops[2].id},   {g.stops[2].id, g.stops[1].id},
      {g.stops[0].id, g.stops[1].id},   {std::nullopt, std::nullopt},
      {Uuid::generate(), std::nullopt},
  };
  for (const auto& c : cases) {
    const auto edit = GradientStopEditing::deleteStop(g, c.selection);
    ASSERT_EQ(edit.has_value(), c.expected.has_value());
    if (!edit) continue;
    EXPECT_EQ(edit->gradient.stops.size(), 2u);
    EXPECT_EQ(edit->selection, c.expected);
  }
  EXPECT_FALSE(GradientStopEditing::deleteStop(gradientOf(GradientKind::linear, {stopAt(0, red)}),
                                               g.stops[0].id));
}

TEST(GradientStopEditing, KindChangesFillOnlyAbsentPoints) {
  // The third stop has an x but no y, which shows that each coordinate is filled on its own: 0.9
  // stays and y becomes 0.5. For the other two, x is taken from the location.
  auto g = gradientOf(GradientKind::linear, {stopAt(0, red), stopAt(1, blue), stopAt(0.4, green)});
  g.stops[2].x = 0.9;  // y absent
  g.stops[2].radius = 0.3;
  const auto freeform = GradientStopEditing::withKind(g, GradientKind::freeform);
  const struct {
    std::size_t index;
    double x, y;
  } cases[] = {{0, 0, 0.5}, {1, 1, 0.5}, {2, 0.9, 0.5}};
  for (const auto& c : cases) {
    EXPECT_EQ(freeform.stops[c.index].x, c.x);
    EXPECT_EQ(freeform.stops[c.index].y, c.y);
  }
  EXPECT_EQ(freeform.stops[2].radius, 0.3);
  // Leaving freeform keeps the points, so switching back and forth loses nothing. That is why the
  // x of 0.2 survives below, although the stop's location is 0.
  const auto back = GradientStopEditing::withKind(freeform, GradientKind::linear);
  EXPECT_EQ(back.stops, freeform.stops);
  auto moved = back;
  moved.stops[0].x = 0.2;
  EXPECT_EQ(GradientStopEditing::withKind(moved, GradientKind::freeform).stops[0].x, 0.2);
}

TEST(GradientStopEditing, NewKeepsTheIdUnderAnUntitledName) {
  const auto g = gradientOf(GradientKind::freeform, {stopAt(0, red)});
  // Everything but the id is replaced: one freeform stop becomes two linear ones, with the first
  // selected.
  const auto edit = GradientStopEditing::resetDraft(g);
  EXPECT_EQ(edit.gradient.id, g.id);
  EXPECT_EQ(edit.gradient.name, "Untitled Gradient");
  EXPECT_EQ(edit.gradient.kind, GradientKind::linear);
  ASSERT_EQ(edit.gradient.stops.size(), 2u);
  EXPECT_EQ(edit.selection, edit.gradient.stops[0].id);
}

}  // namespace
}  // namespace pictova
