/*
 * Checks the colour chooser's controls from the arithmetic up to the widgets. The first tests call
 * the pure functions that turn a position into a colour, a colour into a marker position, and a
 * value into spoken text. The later ones drive real widgets by mouse, through the accessibility
 * interfaces and by typed text. The widgets write through a Binding to a local variable, so a test
 * reads the result there, and a counter shows when an edit is reported as ended.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QGridLayout>
#include <QTest>
#include <QWidget>

#include "colors/ChooserControlMath.h"
#include "colors/ChooserNumberRow.h"
#include "colors/HueStrip.h"
#include "colors/SaturationBrightnessField.h"

namespace pictova {
namespace {

using namespace ChooserControlMath;

TEST(ChooserControlMath, FieldPicksTheNearestEdgeValue) {
  // Hue and alpha have unusual values, so a pick that failed to carry them over would be noticed.
  const HSBAColor color{0.3, 0.5, 0.5, 0.7};
  const QSizeF size(390, 340);
  const struct {
    QPointF at;
    double saturation;
    double brightness;
  } cases[] = {{{0, 0}, 0, 1}, {{390, 340}, 1, 0}, {{5000, 170}, 1, 0.5}, {{-20, -20}, 0, 1}};
  // Saturation grows to the right and brightness falls downwards. A point outside is moved to the
  // nearest edge first: (5000, 170) counts as x 390, giving saturation 1 and brightness 1 -
  // 170/340 = 0.5.
  for (const auto& c : cases) {
    const auto picked = saturationBrightnessAt(color, c.at, size);
    ASSERT_TRUE(picked);
    EXPECT_EQ(picked->saturation, c.saturation);
    EXPECT_EQ(picked->brightness, c.brightness);
    EXPECT_EQ(picked->hue, 0.3);
    EXPECT_EQ(picked->alpha, 0.7);
  }
  // With no width there is nothing to divide by, so the result is empty instead of a colour.
  EXPECT_FALSE(saturationBrightnessAt(color, {1, 1}, QSizeF(0, 340)));
  // The marker stays 8 units inside the field so that it is not cut off: the corner (0, 0) becomes
  // (8, 8), and (390, 340) becomes (382, 332). The middle is not shifted.
  EXPECT_EQ(saturationBrightnessMarker({0, 0, 1, 1}, size), QPointF(8, 8));
  EXPECT_EQ(saturationBrightnessMarker({0, 0.5, 0.5, 1}, size), QPointF(195, 170));
  EXPECT_EQ(saturationBrightnessMarker({0, 1, 0, 1}, size), QPointF(382, 332));
}

TEST(ChooserControlMath, StripPicksHuesShortOfOne) {
  const HSBAColor color{0.5, 0.2, 0.3, 1};
  // The bottom end would be hue 1, which is the same red as hue 0 and could throw the marker back
  // to the top. Stopping at 0.999999 keeps it at the bottom.
  EXPECT_EQ(hueAt(color, 340, 340)->hue, 0.999999);
  EXPECT_EQ(hueAt(color, 1000, 340)->hue, 0.999999);
  EXPECT_EQ(hueAt(color, -5, 340)->hue, 0);
  EXPECT_EQ(hueAt(color, 85, 340)->hue, 0.25);
  EXPECT_FALSE(hueAt(color, 5, 0));
  // As in the field, the marker keeps a margin, here 4 units: 0 becomes 4 and almost 340 becomes
  // 336.
  EXPECT_EQ(hueMarkerY({0, 0, 0, 1}, 340), 4);
  EXPECT_EQ(hueMarkerY({0.999999, 0, 0, 1}, 340), 336);
}

TEST(ChooserControlMath, AccessibilityStepsAndValues) {
  // Saturation moves by 0.05 and stops at the ends, so 0.98 goes to 1 and 0.03 to 0.
  EXPECT_EQ(stepSaturation({0, 0.98, 1, 1}, 1).saturation, 1);
  EXPECT_EQ(stepSaturation({0, 0.03, 1, 1}, -1).saturation, 0);
  // Hue moves by one degree and wraps instead of stopping: 359.5 + 1 gives 0.5, and 0 - 1 gives
  // 359.
  EXPECT_NEAR(stepHue({359.5 / 360, 1, 1, 1}, 1).hue * 360, 0.5, 1e-9);
  EXPECT_NEAR(stepHue({0, 1, 1, 1}, -1).hue * 360, 359, 1e-9);
  // Percentages and degrees are cut off, not rounded: 45.6 is read as 45, and 359.99964 as 359 and
  // never as 360.
  EXPECT_EQ(saturationBrightnessValueText({0, 0.456, 1, 1}),
            "Saturation 45 percent, brightness 100 percent");
  EXPECT_EQ(hueValueText({0.999999, 1, 1, 1}), "359 degrees");
}

TEST(ChooserControls, DragWritesEveryMoveAndEndsOnRelease) {
  HSBAColor color{0.5, 0, 0, 1};
  int ended = 0;
  SaturationBrightnessField field(Binding<HSBAColor>::of(color), [&] { ++ended; });
  field.resize(200, 100);
  field.show();
  // Row 100 lies just past the last pixel row of a field 100 high, which makes brightness exactly
  // 0. The press already writes, but the edit has not ended.
  QTest::mousePress(&field, Qt::LeftButton, {}, QPoint(0, 100));  // bottom-left corner
  EXPECT_EQ(color.saturation, 0);
  EXPECT_EQ(color.brightness, 0);
  EXPECT_EQ(ended, 0);
  // Half of 200 by 100, so both values become 0.5. The release reports the end once.
  QTest::mouseMove(&field, QPoint(100, 50));
  QTest::mouseRelease(&field, Qt::LeftButton, {}, QPoint(100, 50));
  EXPECT_EQ(color.saturation, 0.5);
  EXPECT_EQ(color.brightness, 0.5);
  EXPECT_EQ(ended, 1);
}

TEST(ChooserControls, AssistiveToolsAdjustTheFieldAndTheStrip) {
  HSBAColor color{0, 0.5, 1, 1};
  int ended = 0;
  QWidget window;
  // The window owns both controls and deletes them. They share one colour and one counter, so the
  // expected counts run on from the field to the strip.
  auto* field = new SaturationBrightnessField(
      Binding<HSBAColor>::of(color), [&] { ++ended; }, &window);
  auto* strip = new HueStrip(
      Binding<HSBAColor>::of(color), [&] { ++ended; }, hueSpectrumColors(0, 1, 1.0 / 18), &window);
  window.show();

  QAccessibleInterface* fieldAccess = QAccessible::queryAccessibleInterface(field);
  ASSERT_TRUE(fieldAccess && fieldAccess->valueInterface() && fieldAccess->actionInterface());
  EXPECT_EQ(fieldAccess->text(QAccessible::Name), QStringLiteral("Saturation and brightness"));
  EXPECT_EQ(fieldAccess->text(QAccessible::Value),
            QStringLiteral("Saturation 50 percent, brightness 100 percent"));
  fieldAccess->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
  EXPECT_DOUBLE_EQ(color.saturation, 0.55);
  EXPECT_EQ(ended, 1);
  // The requested value gives only the direction: from 0.55 toward 0.1 is one step of 0.05 down,
  // to 0.5.
  fieldAccess->valueInterface()->setCurrentValue(0.1);  // one step toward it
  EXPECT_DOUBLE_EQ(color.saturation, 0.5);
  EXPECT_EQ(ended, 2);

  QAccessibleInterface* stripAccess = QAccessible::queryAccessibleInterface(strip);
  ASSERT_TRUE(stripAccess && stripAccess->actionInterface());
  // The hue is still 0 here, so one degree less wraps to 359. The step counts as a finished edit,
  // the third in all.
  stripAccess->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
  EXPECT_NEAR(color.hue * 360, 359, 1e-9);
  EXPECT_EQ(stripAccess->text(QAccessible::Value), QStringLiteral("359 degrees"));
  EXPECT_EQ(ended, 3);
}

TEST(ChooserNumberRow, ShowsWholeNumbersAndWritesWhatItReads) {
  double value = 42.6;
  QWidget host;
  auto* grid = new QGridLayout(&host);
  auto* row = new ChooserNumberRow("H", Binding<double>::of(value), QStringLiteral("°"), grid, 0);
  // The display is rounded, but the bound value keeps its fraction until a valid number is
  // entered.
  EXPECT_EQ(row->text(), QStringLiteral("43"));
  EXPECT_EQ(grid->columnCount(), 3);

  EXPECT_EQ(ChooserNumberRow::parse(QStringLiteral(" 12 ")), 12);
  // Text that does not give a finite number is refused as a whole; "12px" is not read as 12.
  for (const char* refused : {"nan", "inf", "1e999", "12px", ""})
    EXPECT_FALSE(ChooserNumberRow::parse(QString::fromLatin1(refused))) << refused;

  row->setText(QStringLiteral("nan"));
  // Setting the text from code does not finish an edit, so the signal is sent by hand.
  emit row->editingFinished();
  // A refused entry leaves 42.6 untouched, not rounded to 43, and the row shows the bound value
  // again.
  EXPECT_EQ(value, 42.6);
  EXPECT_EQ(row->text(), QStringLiteral("43"));
  row->setText(QStringLiteral("7"));
  emit row->editingFinished();
  EXPECT_EQ(value, 7);
}

}  // namespace
}  // namespace pictova
