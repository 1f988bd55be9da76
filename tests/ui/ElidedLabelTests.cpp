// A label that elides its text to its current width.
#include <gtest/gtest.h>

#include "ui/ElidedLabel.h"

namespace pictova {
namespace {

TEST(ElidedLabel, ShowsWhatItsWidthHoldsAndNeverWidensItsRow) {
  QWidget row;
  auto& label = *new ElidedLabel(&row);
  const QString name = QStringLiteral("Evening Glow Over The Northern Harbour");
  label.setFullText(name);
  row.show();
  EXPECT_EQ(label.minimumSizeHint().width(), 0);
  EXPECT_GE(label.sizeHint().width(), label.fontMetrics().horizontalAdvance(name));
  label.resize(label.sizeHint());
  EXPECT_EQ(label.text(), name);
  label.resize(90, label.height());
  EXPECT_TRUE(label.text().endsWith(QChar(0x2026)));
  EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), 90);
  EXPECT_EQ(label.toolTip(), name);
  // A new text is elided to the current width at once.
  label.setFullText(QStringLiteral("Sunrise Over The Quiet Mountain Lake"));
  EXPECT_TRUE(label.text().startsWith(QStringLiteral("Sunrise")));
  EXPECT_LE(label.fontMetrics().horizontalAdvance(label.text()), 90);
}

}  // namespace
}  // namespace pictova
