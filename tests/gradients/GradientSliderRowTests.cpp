// The point geometry rows of the gradient designer.
#include <gtest/gtest.h>

#include <QLabel>

#include "gradients/GradientSliderRow.h"

namespace pictova {
namespace {

TEST(GradientSliderRow, TheReadoutShowsTheWholeValueWithItsUnit) {
  struct Case {
    double minimum, maximum, value;
    const char* shown;
  };
  // The readout keeps one decimal and drops it when it is zero: 0.991 gives 99.1, 0.5 gives 50.
  // The 1.999 case needs the most digits.
  for (const Case& c : {Case{0, 1, 0.991, "99.1 percent"}, Case{0, 1, 0.5, "50 percent"},
                        Case{0.01, 2, 1.999, "199.9 percent"}}) {
    SCOPED_TRACE(c.shown);
    double value = c.value;
    GradientSliderRow row("X", "Horizontal point position", c.minimum, c.maximum,
                          Binding<double>::of(value), [] {}, [] {});
    // The minimum width is the tightest case a layout may impose. If the text fits the readout
    // here, it is not cut off in a wider row.
    row.resize(row.minimumSizeHint().width(), row.sizeHint().height());
    row.show();
    const QLabel* readout = row.readout();
    EXPECT_EQ(readout->text(), c.shown);
    EXPECT_GE(readout->contentsRect().width(),
              readout->fontMetrics().horizontalAdvance(readout->text()));
  }
}

}  // namespace
}  // namespace pictova
