/*
 * Drives ProjectColorChooser through its own widgets with synthetic mouse and key events, and
 * checks what reaches the bound colour. Time comes from a FakeClock whose scheduler is handed to
 * the chooser, so delayed writes happen just when a test moves the clock. The sampler answers at
 * once with no colour, which keeps the screen out of these tests. Both show the chooser before
 * they send events to its parts.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>
#include <vector>

#include "colors/ChooserNumberRow.h"
#include "colors/FakeClock.h"
#include "colors/ProjectColorChooser.h"
#include "colors/SaturationBrightnessField.h"

namespace pictova {
namespace {

class NoSampler : public ScreenColorSampler {
 public:
  void pick(Result done) override { done(std::nullopt); }
};

TEST(ProjectColorChooser, ADragWritesPerWindowAndOnRelease) {
  FakeClock clock;
  RGBAColor selection{1, 0, 0, 1};
  std::vector<long> writeTimes;
  Binding<RGBAColor> bound{[&] { return selection; },
                           [&](const RGBAColor& c) {
                             writeTimes.push_back(clock.now());
                             selection = c;
                           }};
  ProjectColorChooser chooser(bound, true, std::make_shared<NoSampler>(), clock.scheduler());
  chooser.show();
  SaturationBrightnessField* field = chooser.field();
  // Moves arrive every 10 from 10 to 60, yet a single write falls at 42, inside the advance from
  // 40 to 50. The release then writes at 70 without waiting, and going on to 300 shows that no
  // further write follows.
  QTest::mousePress(field, Qt::LeftButton, {}, QPoint(10, 10));
  for (long t = 10; t <= 60; t += 10) {
    clock.advanceTo(t);
    QTest::mouseMove(field, QPoint(10 + int(t), 10 + int(t)));
  }
  clock.advanceTo(70);
  QTest::mouseRelease(field, Qt::LeftButton, {}, QPoint(200, 200));
  clock.advanceTo(300);
  EXPECT_EQ(writeTimes, (std::vector<long>{42, 70}));
  EXPECT_EQ(selection, chooser.state().publishableColor());

  // The rows and the hex text follow the working colour at once.
  EXPECT_EQ(chooser.hexField()->text().toStdString(), chooser.state().hexDraft());
  EXPECT_EQ(chooser.numberRows()[0]->text(), QStringLiteral("0"));  // hue of red
}

TEST(ProjectColorChooser, RejectedHexTextIsOutlinedUntilTheColourChanges) {
  RGBAColor selection{0, 0, 1, 1};
  FakeClock clock;
  ProjectColorChooser chooser(Binding<RGBAColor>::of(selection), false,
                              std::make_shared<NoSampler>(), clock.scheduler());
  chooser.show();
  chooser.hexField()->setFocus();
  chooser.hexField()->selectAll();
  // Three digits are not accepted as a colour, so Return keeps the typed text and marks it.
  QTest::keyClicks(chooser.hexField(), "FFF");
  QTest::keyClick(chooser.hexField(), Qt::Key_Return);
  EXPECT_TRUE(chooser.state().invalidHex());
  EXPECT_FALSE(chooser.hexField()->styleSheet().isEmpty());
  EXPECT_EQ(chooser.hexField()->text(), QStringLiteral("FFF"));
  EXPECT_EQ(chooser.numberRows().size(), 6u);  // no A row without opacity

  QTest::mouseClick(chooser.field(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_FALSE(chooser.state().invalidHex());
  EXPECT_TRUE(chooser.hexField()->styleSheet().isEmpty());
}

}  // namespace
}  // namespace pictova
