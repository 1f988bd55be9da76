/*
 * Checks the geometry of the scroll bar's knob, including when there is none to draw, and that
 * installing the bars replaces a scroll area's own pair a single time.
 */
#include <gtest/gtest.h>

#include <QScrollArea>

#include "canvas/QuietCanvasScroller.h"

namespace pictova {
namespace {

TEST(QuietCanvasScroller, KnobTable) {
  EXPECT_EQ(QuietCanvasScroller::knob({0, 0, 10, 200}, 1.0), std::nullopt);
  // A share this close to the whole counts as everything being visible, so no knob is drawn.
  EXPECT_EQ(QuietCanvasScroller::knob({0, 0, 10, 200}, 0.999), std::nullopt);
  auto bar = QuietCanvasScroller::knob({0, 0, 10, 200}, 0.5);
  ASSERT_TRUE(bar);
  // An inset of 3 on each side leaves 10 - 6 = 4 by 200 - 6 = 194.
  EXPECT_EQ(bar->rect, QRectF(3, 3, 4, 194));
  EXPECT_EQ(bar->radii, QSizeF(2, 4));
  // The same insets use up all 6 of the width, which leaves nothing to draw.
  EXPECT_EQ(QuietCanvasScroller::knob({0, 0, 6, 200}, 0.5), std::nullopt);
}

TEST(QuietCanvasScroller, InstallSwapsBothBarsOnce) {
  QScrollArea area;
  auto* content = new QWidget;
  area.setWidget(content);
  installQuietCanvasScrollers(content);
  auto* vertical = qobject_cast<QuietCanvasScroller*>(area.verticalScrollBar());
  auto* horizontal = qobject_cast<QuietCanvasScroller*>(area.horizontalScrollBar());
  ASSERT_TRUE(vertical);
  ASSERT_TRUE(horizontal);
  EXPECT_EQ(vertical->orientation(), Qt::Vertical);
  installQuietCanvasScrollers(content);  // a second install changes nothing
  EXPECT_EQ(area.verticalScrollBar(), vertical);
  EXPECT_EQ(area.horizontalScrollBar(), horizontal);

  QWidget alone;  // outside any scroll area nothing happens
  installQuietCanvasScrollers(&alone);
}

}  // namespace
}  // namespace pictova
