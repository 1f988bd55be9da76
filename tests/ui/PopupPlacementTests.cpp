// Where popups open beside their anchor on a screen with little room.
#include <gtest/gtest.h>

#include "ui/PopupPlacement.h"

namespace pictova {
namespace {

TEST(PopupPlacement, PreferredSideThenTheOtherThenShiftedToFit) {
  const QRect screen(0, 0, 1600, 1000);
  const QSize chooser(710, 400);
  struct Case {
    const char* name;
    QRect anchor;
    PopupSide side;
    QRect expected;
  };
  const Case cases[] = {
      {"room on the right", {100, 100, 28, 28}, PopupSide::trailing, {128, 100, 710, 400}},
      {"inspector column: to the left", {1400, 300, 28, 28}, PopupSide::trailing,
       {690, 300, 710, 400}},
      {"near the bottom: shifted up", {1400, 900, 28, 28}, PopupSide::trailing,
       {690, 600, 710, 400}},
      {"no room on either side: shifted", {700, 100, 200, 28}, PopupSide::trailing,
       {890, 100, 710, 400}},
      {"below", {100, 100, 80, 24}, PopupSide::below, {100, 124, 710, 400}},
      {"no room below: above", {1000, 800, 80, 24}, PopupSide::below, {890, 400, 710, 400}},
      {"no room above or below: shifted", {100, 350, 80, 400}, PopupSide::below,
       {100, 600, 710, 400}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QRect frame = popupFrame(c.anchor, chooser, screen, c.side);
    EXPECT_EQ(frame, c.expected);
    EXPECT_TRUE(screen.contains(frame));
  }
  // A screen with its panel on the left and a popup larger than it.
  const QRect small(40, 0, 600, 380);
  const QRect frame = popupFrame({500, 10, 28, 28}, chooser, small, PopupSide::trailing);
  EXPECT_EQ(frame, small);
}

}  // namespace
}  // namespace pictova
