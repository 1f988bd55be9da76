/*
 * Checks the layout pieces that inspector panels are built from: the collapsible section, the
 * title that shrinks to fit, and the row that pairs a title with a control. The section and the
 * rows are shown for real, because visibility and positions come from a live layout. Title fitting
 * is a plain function of text, font, width and smallest scale, so it is tested without a widget.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include "inspector/InspectorControlRow.h"
#include "inspector/InspectorRowTitle.h"
#include "inspector/InspectorSection.h"

namespace pictova {
namespace {

TEST(InspectorSection, CollapsingTakesTheRowsOutOfTheLayout) {
  InspectorSection section("Transform");
  section.addRow(new QLabel("one"));
  section.addRow(new QLabel("two"));
  section.resize(260, 200);
  // isVisible() is true just for widgets whose ancestors are shown, so the content checks below
  // depend on this.
  section.show();
  ASSERT_TRUE(section.isExpanded());
  EXPECT_EQ(section.header()->accessibleName(), QStringLiteral("Transform"));
  EXPECT_EQ(section.header()->accessibleDescription(), QStringLiteral("Expanded"));
  EXPECT_EQ(section.header()->arrowType(), Qt::DownArrow);
  EXPECT_EQ(section.dividerGap()->height(), InspectorSection::dividerGapExpanded);
  const int expandedHeight = section.sizeHint().height();

  QTest::mouseClick(section.header(), Qt::LeftButton);
  EXPECT_FALSE(section.isExpanded());
  EXPECT_FALSE(section.content()->isVisible());
  EXPECT_EQ(section.header()->accessibleDescription(), QStringLiteral("Collapsed"));
  EXPECT_EQ(section.header()->arrowType(), Qt::RightArrow);
  EXPECT_EQ(section.dividerGap()->height(), InspectorSection::dividerGapCollapsed);
  // In whole pixels this means the section loses at least the full height of its content; hiding
  // the rows while keeping their space would fail.
  EXPECT_LT(section.sizeHint().height(),
            expandedHeight - section.content()->sizeHint().height() + 1);

  QTest::mouseClick(section.header(), Qt::LeftButton);
  EXPECT_TRUE(section.content()->isVisible());
}

TEST(InspectorRowTitle, ShrinksBeforeItElides) {
  QFont font;
  font.setPointSizeF(12);
  const QString shortTitle = QStringLiteral("Width");
  auto fit = InspectorRowTitle::fit(shortTitle, font, 94, 0.82);
  EXPECT_EQ(fit.text, shortTitle);
  EXPECT_EQ(fit.font.pointSizeF(), 12);

  // Just too wide at full size: shrinks, keeps every letter.
  QString slightly = shortTitle;
  while (QFontMetricsF(font).horizontalAdvance(slightly) <= 94) slightly += "i";
  fit = InspectorRowTitle::fit(slightly, font, 94, 0.82);
  EXPECT_EQ(fit.text, slightly);
  EXPECT_LT(fit.font.pointSizeF(), 12);
  // The floor is 12 * 0.82 = 9.84 points; 1e-9 absorbs rounding.
  EXPECT_GE(fit.font.pointSizeF(), 12 * 0.82 - 1e-9);

  // Far too wide: smallest size, then elided.
  const QString longTitle = QStringLiteral("A very long property title indeed");
  fit = InspectorRowTitle::fit(longTitle, font, 94, 0.82);
  EXPECT_NEAR(fit.font.pointSizeF(), 12 * 0.82, 1e-9);
  EXPECT_NE(fit.text, longTitle);
  // Measured in the returned font, since the text was elided for that size and not for 12 points.
  EXPECT_LE(QFontMetricsF(fit.font).horizontalAdvance(fit.text), 94);
}

TEST(InspectorControlRow, ControlsStartAtTheSameColumnWhateverTheTitle) {
  InspectorControlRow shortRow("X", new QLineEdit);
  InspectorControlRow longRow("A very long property title indeed", new QLineEdit);
  for (auto* row : {&shortRow, &longRow}) {
    row->resize(260, 30);
    row->show();
    EXPECT_EQ(row->titleLabel()->width(), InspectorControlRow::titleWidth);
    EXPECT_EQ(row->control()->x(), InspectorControlRow::titleWidth + InspectorControlRow::spacing);
  }
}

}  // namespace
}  // namespace pictova
