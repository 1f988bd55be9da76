#include <gtest/gtest.h>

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

class GradientStopTrackTest : public ::testing::Test {
 protected:
  GradientStopTrackTest()
      : track(gradient.binding(), selection.binding(), gestures.begin(), gestures.end()) {
    track.resize(200, 66);
  }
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
    track.dragStop(stopId(0), s.pointerX, s.translationX);
    EXPECT_EQ(*selection.value, stopId(0));
    EXPECT_DOUBLE_EQ(gradient.value->stops[0].location, s.expectedLocation);
    EXPECT_EQ(gestures.began, s.began);
  }
  EXPECT_EQ(gradient.value->stops[1].location, 0.4);  // stored order kept, nothing re-sorted
  track.endStopDrag(stopId(0));
  track.endStopDrag(stopId(0));
  EXPECT_EQ(gestures.ended, 1);
}

TEST_F(GradientStopTrackTest, ClicksAndVanishedStopsWriteNothing) {
  track.dragStop(stopId(2), 200, 0);
  track.endStopDrag(stopId(2));
  EXPECT_EQ(*selection.value, stopId(2));
  EXPECT_EQ(*gradient.writes, 0);
  EXPECT_EQ(gestures.began + gestures.ended, 0);

  track.dragStop(Uuid::generate(), 50, 30);
  EXPECT_EQ(*gradient.writes, 0);
  EXPECT_EQ(gestures.began, 0);

  track.resize(0, 66);
  EXPECT_EQ(track.trackWidth(), 1);
}

TEST_F(GradientStopTrackTest, MarkersSitAtTheirLocations) {
  track.show();
  track.refresh();
  ASSERT_EQ(track.markers().size(), 3u);
  EXPECT_NEAR(track.markers()[0]->geometry().center().x(), 40, 1);
  EXPECT_EQ(track.markers()[0]->accessibleDescription(), QStringLiteral("20 percent"));
  *selection.value = stopId(1);
  track.refresh();
  EXPECT_TRUE(track.markers()[1]->isSelected());
}

}  // namespace
}  // namespace pictova
