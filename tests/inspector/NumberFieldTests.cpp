/*
 * Tests the number field at two levels: NumberFieldState, which holds the draft text and decides
 * when to write, and the NumberField widget that feeds it Qt events. Both write into a
 * RecordedValue, whose list of writes shows what the field sent and whose value shows what was
 * stored. An edit runs from focusGained() through textEdited() to commit(), escape() or
 * focusLost(), and the tests follow the draft and the writes along that path.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <vector>

#include "inspector/NumberField.h"
#include "inspector/NumberFieldState.h"

namespace pictova {
namespace {

// A bound value that records every write; an optional clamp stands in for a
// binding that limits what it stores.
struct RecordedValue {
  explicit RecordedValue(double start = 0, double lower = -1e9, double upper = 1e9)
      : value(start), lower(lower), upper(upper) {}

  double value;
  std::vector<double> writes;
  double lower;
  double upper;

  // Captures this, so the RecordedValue must outlive the field bound to it.
  Binding<double> binding() {
    return {[this] { return value; },
            [this](const double& v) {
              // Recorded before the clamp: `writes` has the number as sent, `value` the number as
              // limited.
              writes.push_back(v);
              value = std::clamp(v, lower, upper);
            }};
  }
};

TEST(NumberFieldState, WritesWhileTypingOnlyWhenTheNumberDiffers) {
  RecordedValue model;
  NumberFieldState field(model.binding(), 1);
  field.focusGained();
  // "12." still reads as 12 and causes no write, while "12.5x" and "-" are no numbers at all. That
  // leaves four writes for seven edits.
  for (const char* text : {"1", "12", "12.", "12.5", "12.5x", "-", "-5"}) field.textEdited(text);
  EXPECT_EQ(model.writes, (std::vector<double>{1, 12, 12.5, -5}));
  EXPECT_EQ(field.draft(), "-5");

  field.commit();  // Return
  EXPECT_EQ(model.writes.back(), -5);
  EXPECT_EQ(field.draft(), "-5");
  EXPECT_TRUE(field.isFocused());
}

TEST(NumberFieldState, TextThatIsNoNumberStaysWhileFocusedAndRevertsOnCommit) {
  RecordedValue model{7};
  NumberFieldState field(model.binding(), 1);
  field.focusGained();
  field.textEdited("12px");
  EXPECT_EQ(field.draft(), "12px");
  field.commit();
  EXPECT_EQ(field.draft(), "7");

  // Empty text counts as no number, so leaving the field brings back 7 and does not store 0.
  field.textEdited("");
  field.focusLost();  // clearing the field and leaving it
  EXPECT_TRUE(model.writes.empty());
  EXPECT_EQ(field.draft(), "7");
  EXPECT_FALSE(field.isFocused());
}

TEST(NumberFieldState, ACommitKeepsPrecisionTheFieldDoesNotShow) {
  RecordedValue model{12.34};
  NumberFieldState field(model.binding(), 1);
  EXPECT_EQ(field.draft(), "12.3");
  // Tabbing through without typing stores nothing.
  field.focusGained();
  field.focusLost();
  field.focusGained();
  field.commit();
  EXPECT_TRUE(model.writes.empty());
  EXPECT_EQ(model.value, 12.34);

  // Typed precision is written on Return and survives the reformatting and
  // leaving the field.
  model.value = 0;
  field.textEdited("12.34");
  field.commit();
  EXPECT_EQ(field.draft(), "12.3");
  field.focusLost();
  // One typed edit, Return and leaving give two writes between them, both at full precision.
  // Reading the shown text back would have added 12.3.
  EXPECT_EQ(model.writes, (std::vector<double>{12.34, 12.34}));
  EXPECT_EQ(model.value, 12.34);
}

TEST(NumberFieldState, EscapeRestoresTheValueAtFocus) {
  RecordedValue model{20};
  NumberFieldState field(model.binding(), 1);
  field.focusGained();
  field.textEdited("50");
  field.escape();
  EXPECT_EQ(field.draft(), "20");
  // Losing focus after Escape must not commit the discarded 50 or write 20 a second time.
  field.focusLost();  // the widget gives up focus after Escape
  EXPECT_EQ(model.writes, (std::vector<double>{50, 20}));
  EXPECT_EQ(field.draft(), "20");

  // Nothing typed, nothing to restore: Escape writes nothing.
  model.writes.clear();
  field.focusGained();
  field.escape();
  EXPECT_TRUE(model.writes.empty());
}

TEST(NumberFieldState, StepperStepsFromTheShownNumberOrTheValue) {
  RecordedValue model{12.34};
  NumberFieldState field(model.binding(), 1);
  // The step starts from the shown text: 12.3 + 1 = 13.3, not 13.34.
  field.stepBy(1);  // the field shows 12.3
  EXPECT_EQ(model.value, 13.3);
  EXPECT_EQ(field.draft(), "13.3");

  field.focusGained();
  field.textEdited("abc");
  // "abc" gives no number to start from, so the step uses the stored 13.3 and ends at 12.3.
  field.stepBy(-1);
  EXPECT_DOUBLE_EQ(model.value, 12.3);
  EXPECT_EQ(field.draft(), "12.3");

  model.value = 0.5;
  field.refresh();  // focused: the text is left alone
  EXPECT_EQ(field.draft(), "12.3");
  // Nothing was typed after the last step, so leaving the field takes over the stored 0.5 and does
  // not write the stale 12.3.
  field.focusLost();
  EXPECT_EQ(field.draft(), "0.5");
  field.stepBy(-1);
  EXPECT_EQ(model.value, -0.5);  // no bounds of its own
  EXPECT_EQ(field.draft(), "-0.5");
}

TEST(NumberFieldState, AClampingBindingShowsAfterTheCommit) {
  RecordedValue model{50, 0, 100};
  NumberFieldState field(model.binding(), 1);
  field.focusGained();
  field.textEdited("150");
  // The limit works at once on the stored value, but the text stays at 150 so that typing is not
  // disturbed; the commit then reads the value back.
  EXPECT_EQ(model.value, 100);
  EXPECT_EQ(field.draft(), "150");
  field.commit();
  EXPECT_EQ(field.draft(), "100");
}

// The focus checks need an active window, so SetUp waits for it and stops the test if it never
// comes. The model is declared before the field, whose binding points into it.
class NumberFieldWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    field.show();
    field.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
  }

  RecordedValue model{20};
  NumberField field{"Width", model.binding(), QStringLiteral("px"), 1};
};

TEST_F(NumberFieldWidget, LabelsTheStepperWithTitleAndStep) {
  EXPECT_EQ(field.stepper()->toolTip(), QStringLiteral("Increase or decrease Width by 1"));
  EXPECT_EQ(field.stepper()->accessibleName(), QStringLiteral("Adjust Width"));
  EXPECT_EQ(field.lineEdit()->placeholderText(), QStringLiteral("Width"));
  EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("20"));
}

TEST_F(NumberFieldWidget, TypingEscapeAndStepperReachTheBinding) {
  field.lineEdit()->setFocus();
  ASSERT_TRUE(field.lineEdit()->hasFocus());
  field.lineEdit()->selectAll();
  QTest::keyClicks(field.lineEdit(), "35.5");
  // Each key press is an edit of its own: "3", "35", "35." and "35.5". The third still reads as 35
  // and is not written again.
  EXPECT_EQ(model.writes, (std::vector<double>{3, 35, 35.5}));

  QTest::keyClick(field.lineEdit(), Qt::Key_Escape);
  EXPECT_FALSE(field.lineEdit()->hasFocus());
  EXPECT_EQ(model.value, 20);
  EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("20"));

  ASSERT_FALSE(field.lineEdit()->hasFocus()) << "after escape";
  // The click must step without moving focus into the line edit, which the check after it
  // confirms.
  QTest::mouseClick(field.incrementButton(), Qt::LeftButton);
  ASSERT_FALSE(field.lineEdit()->hasFocus()) << "after click";
  EXPECT_EQ(model.value, 21);
  EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("21"));

  model.value = 4.25;
  field.refresh();
  // 4.25 is an exact tie in binary and rounds to the even digit, 4.2.
  EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("4.2"));
}

TEST_F(NumberFieldWidget, AContextMenuOrAnotherWindowDoesNotEndTheEdit) {
  field.lineEdit()->setFocus();
  field.lineEdit()->selectAll();
  QTest::keyClicks(field.lineEdit(), "12.34");
  // These two reasons mean that focus is to return. Ending the edit here would shorten the text to
  // 12.3, and taking focus as new would make Escape restore 12.34 in place of 20.
  for (Qt::FocusReason passing : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
    QFocusEvent out(QEvent::FocusOut, passing);
    QApplication::sendEvent(field.lineEdit(), &out);
    QFocusEvent back(QEvent::FocusIn, passing);
    QApplication::sendEvent(field.lineEdit(), &back);
  }
  EXPECT_EQ(field.lineEdit()->text(), QStringLiteral("12.34"));
  QTest::keyClick(field.lineEdit(), Qt::Key_Escape);  // still restores the value at focus
  EXPECT_EQ(model.value, 20);
}

}  // namespace
}  // namespace pictova
