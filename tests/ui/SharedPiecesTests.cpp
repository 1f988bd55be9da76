/*
 * Exercises three small widgets without showing them: a divider fed hand-built mouse events, a
 * toolbar label queried directly, and a search field that receives simulated keys. Events are
 * delivered synchronously, so each result can be read right after the step that causes it.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "ui/CompactSearchField.h"
#include "ui/StableSplitDivider.h"
#include "ui/ToolbarIconLabel.h"

namespace pictova {
namespace {

TEST(StableSplitDivider, ReportsIncrementsAndStartsEachDragAfresh) {
  std::vector<double> reports;
  StableSplitDivider divider([&](double delta) { reports.push_back(delta); });
  auto send = [&](QEvent::Type type, int x, Qt::MouseButtons buttons) {
    const QPoint at(x, 5);
    // The local and global positions name the same point, so the increments agree whichever of
    // them the divider reads.
    QMouseEvent event(type, at, divider.mapToGlobal(at), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&divider, &event);
  };
  send(QEvent::MouseButtonPress, 4, Qt::LeftButton);
  send(QEvent::MouseMove, 14, Qt::LeftButton);
  send(QEvent::MouseMove, 10, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, 10, Qt::NoButton);
  send(QEvent::MouseMove, 40, Qt::NoButton);  // no drag: nothing
  send(QEvent::MouseButtonPress, 4, Qt::LeftButton);
  send(QEvent::MouseMove, 7, Qt::LeftButton);
  // Each report is the distance from the previous position: 14 - 4 = 10, then 10 - 14 = -4. The
  // second press starts over at 4, giving 7 - 4 = 3.
  EXPECT_EQ(reports, (std::vector<double>{10, -4, 3}));
  EXPECT_EQ(divider.width(), StableSplitDivider::thickness);
}

TEST(ToolbarIconLabel, RaisesTheArrowSymbolsAndShowsWhetherActive) {
  EXPECT_EQ(ToolbarIconLabel::verticalOffset("square.and.arrow.up"), -2);
  EXPECT_EQ(ToolbarIconLabel::verticalOffset("square.and.arrow.down"), -1);
  EXPECT_EQ(ToolbarIconLabel::verticalOffset("grid"), 0);
  ToolbarIconLabel label("Grid", "grid");
  EXPECT_EQ(label.size(), QSize(32, 32));
  EXPECT_EQ(label.accessibleName(), "Grid");
  EXPECT_FALSE(label.isActive());
  label.setActive(true);
  EXPECT_TRUE(label.isActive());
}

TEST(CompactSearchField, TheClearButtonShowsOnlyWithText) {
  std::string query;
  // The field writes through the binding into query, which is declared first so that it outlives
  // the field.
  CompactSearchField field(Binding<std::string>::of(query), "Search help");
  EXPECT_EQ(field.placeholderText(), "Search help");
  EXPECT_EQ(field.height(), CompactSearchField::fixedHeight);
  EXPECT_FALSE(field.clearAction()->isVisible());
  QTest::keyClicks(&field, "s");
  EXPECT_EQ(query, "s");
  EXPECT_TRUE(field.clearAction()->isVisible());
  // Clearing has to reach both the shown text and the bound string, or the two would disagree.
  field.clearAction()->trigger();
  EXPECT_EQ(query, "");
  EXPECT_EQ(field.text(), "");
  EXPECT_FALSE(field.clearAction()->isVisible());
}

}  // namespace
}  // namespace pictova
