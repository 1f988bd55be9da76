/*
 * Checks the values a default gradient starts with and the repairs normalized() makes to damaged
 * or outdated ones. The tests edit a default gradient, call normalized() and inspect the copy it
 * returns. The input itself stays as it was, which the preset test relies on when it builds later
 * cases from the same gradient. Because sorting moves stops, they are traced by id or by color
 * rather than by index.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "model/IconGradient.h"

using namespace pictova;

namespace {

GradientStop stopAt(double location, RGBAColor color = {0, 0, 0, 1}) {
  GradientStop stop;
  stop.location = location;
  stop.color = color;
  return stop;
}

std::vector<double> locations(const IconGradient& g) {
  std::vector<double> out;
  for (const auto& stop : g.stops) out.push_back(stop.location);
  return out;
}

}  // namespace

TEST(IconGradient, DefaultGradient) {
  IconGradient g = IconGradient::makeDefault();
  EXPECT_EQ(g.name, "Gradient");
  EXPECT_EQ(g.kind, GradientKind::linear);
  EXPECT_EQ(g.angle, -45);
  EXPECT_EQ(g.centerX, 0.5);
  EXPECT_EQ(g.centerY, 0.5);
  EXPECT_EQ(g.radius, 0.7);
  EXPECT_FALSE(g.scaleX);
  EXPECT_FALSE(g.scaleY);
  ASSERT_EQ(g.stops.size(), 2u);
  EXPECT_EQ(g.stops[0].location, 0);
  EXPECT_EQ(g.stops[0].color, (RGBAColor{0.04, 0.48, 1, 1}));
  EXPECT_EQ(g.stops[1].location, 1);
  EXPECT_EQ(g.stops[1].color, (RGBAColor{0.58, 0.24, 0.95, 1}));
  for (const auto& stop : g.stops) EXPECT_FALSE(stop.x || stop.y || stop.radius);
  // Ids are generated for each stop and on each call, so two default gradients with the same
  // colors still have different identities.
  EXPECT_NE(g.stops[0].id, g.stops[1].id);
  EXPECT_NE(IconGradient::makeDefault().id, g.id);
}

TEST(IconGradientNormalized, SortsStopsStablyByClampedLocation) {
  IconGradient g = IconGradient::makeDefault();
  // -0.1 clamps to 0 and moves to the front, so input indexes 2, 1, 0 come out as 0, 0.2, 0.8.
  g.stops = {stopAt(0.8), stopAt(0.2), stopAt(-0.1)};
  const auto ids = std::vector<Uuid>{g.stops[0].id, g.stops[1].id, g.stops[2].id};
  IconGradient n = g.normalized();
  EXPECT_EQ(locations(n), (std::vector<double>{0, 0.2, 0.8}));
  EXPECT_EQ(n.stops[0].id, ids[2]);
  EXPECT_EQ(n.stops[2].id, ids[0]);

  // Stops that end up at the same location keep their order.
  g.stops = {stopAt(1.5, {1, 0, 0, 1}), stopAt(0.5, {0, 1, 0, 1}), stopAt(1, {0, 0, 1, 1}),
             stopAt(0.5, {1, 1, 0, 1})};
  // 1.5 clamps to 1 and so ties with the blue stop. Red comes before blue in the input and stays
  // ahead of it; sorting by the raw 1.5 would have put red last.
  n = g.normalized();
  EXPECT_EQ(locations(n), (std::vector<double>{0.5, 0.5, 1, 1}));
  EXPECT_EQ(n.stops[0].color, (RGBAColor{0, 1, 0, 1}));
  EXPECT_EQ(n.stops[1].color, (RGBAColor{1, 1, 0, 1}));
  EXPECT_EQ(n.stops[2].color, (RGBAColor{1, 0, 0, 1}));
  EXPECT_EQ(n.stops[3].color, (RGBAColor{0, 0, 1, 1}));
}

TEST(IconGradientNormalized, ClampsEveryValueAndMapsNaNToTheLowerBound) {
  // NaN compares false with every number, so it can slip through a plain range check, and it would
  // leave the sort without a valid order.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  IconGradient g = IconGradient::makeDefault();
  g.centerX = -1;
  g.centerY = nan;
  g.radius = 5;
  g.scaleX = 0.01;
  GradientStop stop = stopAt(nan, {nan, 1.5, -0.5, nan});
  stop.x = 2;
  stop.y = nan;
  stop.radius = 0;
  // The damaged stop goes in second, so finding it first afterwards shows that its location was
  // repaired before the sort.
  g.stops = {stopAt(0.5), stop};
  IconGradient n = g.normalized();
  EXPECT_EQ(n.centerX, 0);
  EXPECT_EQ(n.centerY, 0);
  EXPECT_EQ(n.radius, 2);
  EXPECT_EQ(n.scaleX, 0.05);
  EXPECT_EQ(n.scaleY, 1);  // absent becomes 1
  ASSERT_EQ(n.stops.size(), 2u);
  EXPECT_EQ(n.stops[0].id, stop.id);  // NaN location became 0
  EXPECT_EQ(n.stops[0].location, 0);
  EXPECT_EQ(n.stops[0].color, (RGBAColor{0, 1, 0, 0}));
  EXPECT_EQ(n.stops[0].x, 1);
  EXPECT_EQ(n.stops[0].y, 0);
  EXPECT_EQ(n.stops[0].radius, 0.01);
  // A stop's absent x stays absent, unlike the gradient's own scaleY, which is filled in.
  EXPECT_FALSE(n.stops[1].x);
  // Nothing the repair does not own changes.
  EXPECT_EQ(n.id, g.id);
  EXPECT_EQ(n.kind, g.kind);
  EXPECT_EQ(n.angle, g.angle);
  // A second pass must change nothing, ids included.
  EXPECT_EQ(n.normalized(), n);
}

TEST(IconGradientNormalized, KeepsAtLeastOneStopAndAName) {
  IconGradient g = IconGradient::makeDefault();
  g.stops.clear();
  // The no-break space counts as blank too, so nothing is left after trimming and the default name
  // steps in.
  g.name = " \u00A0\n";
  IconGradient n = g.normalized();
  ASSERT_EQ(n.stops.size(), 1u);
  EXPECT_EQ(n.stops[0].location, 0);
  EXPECT_EQ(n.stops[0].color, (RGBAColor{0, 0, 0, 1}));
  EXPECT_FALSE(n.stops[0].x || n.stops[0].y || n.stops[0].radius);
  EXPECT_EQ(n.name, "Gradient");

  g.name = "  Sunset \n";
  EXPECT_EQ(g.normalized().name, "Sunset");
}

TEST(IconGradientNormalized, RepairsTheLegacySoftLightPresetOnly) {
  IconGradient g = IconGradient::makeDefault();
  g.name = "Soft Light";
  g.angle = 90;
  g.stops = {stopAt(0.1, {1, 1, 1, 0.9}), stopAt(0.7, {1, 1, 1, 0.2}),
             stopAt(0.3, {1, 1, 1, 0.3505})};
  g.stops[1].x = 0.25;
  IconGradient n = g.normalized();
  EXPECT_EQ(n.angle, -35);
  ASSERT_EQ(n.stops.size(), 3u);
  // New locations and colors are handed out by input position, before any sorting. The second
  // stop, at 0.7, therefore becomes the middle one at 0.5, although sorting first would have put
  // it last. Its id and x survive.
  EXPECT_EQ(locations(n), (std::vector<double>{0, 0.5, 1}));
  EXPECT_EQ(n.stops[0].color, (RGBAColor{0.92, 0.94, 0.98, 1}));
  EXPECT_EQ(n.stops[1].color, (RGBAColor{0.58, 0.63, 0.72, 1}));
  EXPECT_EQ(n.stops[2].color, (RGBAColor{0.16, 0.2, 0.29, 1}));
  EXPECT_EQ(n.stops[1].id, g.stops[1].id);
  EXPECT_EQ(n.stops[1].x, 0.25);

  // Any other name (the match is exact, before trimming) or alpha is only clamped and sorted.
  for (const char* name : {"Soft light", " Soft Light"}) {
    IconGradient other = g;
    other.name = name;
    IconGradient kept = other.normalized();
    EXPECT_EQ(kept.angle, 90) << name;
    EXPECT_EQ(locations(kept), (std::vector<double>{0.1, 0.3, 0.7})) << name;
  }
  IconGradient otherAlpha = g;
  // Name and angle still match here; 0.25 instead of 0.2 in one stop is enough to leave the
  // gradient's angle alone.
  otherAlpha.stops[1].color.alpha = 0.25;
  EXPECT_EQ(otherAlpha.normalized().angle, 90);
}
