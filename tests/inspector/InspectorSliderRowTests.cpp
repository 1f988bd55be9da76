/*
 * Tests the slider chain from the bottom up: the publisher that limits how often a drag writes,
 * the scale between values and positions, and the row that joins both to a widget. A FakeClock
 * supplies time, so a publish comes due when a test advances the clock. TimedValue plays the model
 * and logs each write with its time, which lets tests check when a value arrived as well as what
 * it was. Its scheduler has to be the one driven by the same clock.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QSlider>
#include <QTest>
#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "colors/FakeClock.h"
#include "inspector/InspectorSliderRow.h"
#include "inspector/SliderDraftPublisher.h"
#include "inspector/SliderScale.h"
#include "ui/NumberText.h"

namespace pictova {
namespace {

using std::chrono::milliseconds;

struct Write {
  long time;
  double value;
  bool operator==(const Write&) const = default;
};

// A model value that records when each write arrives.
struct TimedValue {
  // Holds a reference to the clock, so the clock must be declared first and outlive it.
  explicit TimedValue(const FakeClock& clock, double start = 0) : clock(clock), value(start) {}

  const FakeClock& clock;
  double value;
  std::vector<Write> writes;

  Binding<double> binding() {
    return {[this] { return value; },
            [this](const double& v) {
              // Writes that arrive through the binding are logged; a test assigning value directly
              // stands for an outside change and leaves no entry.
              writes.push_back({clock.now(), v});
              value = v;
            }};
  }
};

TEST(SliderDraftPublisher, AContinuousDragWritesTheNewestDraftOncePerWindow) {
  FakeClock clock;
  TimedValue model{clock};
  SliderDraftPublisher publisher(model.binding(), clock.scheduler());
  publisher.editingChanged(true);
  // The knob moves every 10 ms for 100 ms.
  for (long t = 0; t <= 100; t += 10) {
    // Time moves before the knob, so a publish due at 42 runs at the step to 50 while the draft is
    // still 0.4.
    clock.advanceTo(t);
    publisher.setDraft(t / 100.0);
  }
  // A publish waits 42 ms from the first change after the previous one.
  clock.advanceTo(105);
  // The change at 0 makes a publish due at 42. The next change, at 50, makes one due at 92, when
  // the draft is 0.9.
  EXPECT_EQ(model.writes, (std::vector<Write>{{42, 0.4}, {92, 0.9}}));

  clock.advanceTo(110);
  publisher.editingChanged(false);  // released 10 ms after the last move
  EXPECT_EQ(model.writes.back(), (Write{110, 1.0}));
  clock.advanceTo(200);  // the publish due at 142 does nothing
  EXPECT_EQ(model.writes.size(), 3u);
}

TEST(SliderDraftPublisher, ReleaseWithinTheWindowWritesOnceAtOnce) {
  FakeClock clock;
  TimedValue model{clock};
  SliderDraftPublisher publisher(model.binding(), clock.scheduler());
  publisher.editingChanged(true);
  publisher.setDraft(0.3);
  clock.advanceTo(20);
  publisher.setDraft(0.6);
  publisher.editingChanged(false);
  clock.advanceTo(100);
  // The release at 20 writes 0.6 without waiting. The publish due at 42 then finds the model up to
  // date and adds nothing.
  EXPECT_EQ(model.writes, (std::vector<Write>{{20, 0.6}}));

  // Releasing where the model already is writes nothing.
  publisher.editingChanged(true);
  publisher.editingChanged(false);
  EXPECT_EQ(model.writes.size(), 1u);
}

TEST(SliderDraftPublisher, DraftsWithinTheToleranceAreNeverWritten) {
  FakeClock clock;
  TimedValue model{clock, 0.5};
  SliderDraftPublisher publisher(model.binding(), clock.scheduler());
  // 0.9e-6 off the model counts as equal, in either direction and even on release; 2e-6, used at
  // the end, counts as a change.
  publisher.setDraft(0.5 + 0.9e-6);
  clock.advanceTo(50);
  publisher.editingChanged(true);
  publisher.setDraft(0.5 - 0.9e-6);
  publisher.editingChanged(false);
  clock.advanceTo(100);
  EXPECT_TRUE(model.writes.empty());

  publisher.setDraft(0.5 + 2e-6);
  clock.advanceTo(150);
  // The draft was set at 100, so the write comes 42 ms later.
  EXPECT_EQ(model.writes, (std::vector<Write>{{142, 0.5 + 2e-6}}));
}

TEST(SliderDraftPublisher, OutsideChangesMoveTheDraftOnlyWhenNotDragging) {
  FakeClock clock;
  TimedValue model{clock, 0.2};
  SliderDraftPublisher publisher(model.binding(), clock.scheduler());

  model.value = 0.7;  // an undo, say
  EXPECT_TRUE(publisher.syncDraft());
  EXPECT_EQ(publisher.draft(), 0.7);
  clock.advanceTo(100);
  EXPECT_TRUE(model.writes.empty());  // the follow-up publish finds nothing to do

  publisher.editingChanged(true);
  publisher.setDraft(0.1);
  model.value = 0.9;
  // During a drag the user's draft wins: the outside 0.9 is not taken over, and the publish at 142
  // replaces it with 0.1.
  EXPECT_FALSE(publisher.syncDraft());
  EXPECT_EQ(publisher.draft(), 0.1);
  clock.advanceTo(200);
  EXPECT_EQ(model.writes, (std::vector<Write>{{142, 0.1}}));
}

TEST(SliderScale, ConvertsEveryValueSafely) {
  const SliderScale scale{0, 2};
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double value;
    // Positions run from 0 to 1000 and are rounded: 0.0031 of 2 is 1.55 steps, so 2. Values out of
    // range go to the nearer end, and NaN goes to 0.
    int position;
  } cases[] = {{0, 0},        {1, 500},    {2, 1000}, {0.0031, 2}, {-5, 0},
               {1e300, 1000}, {inf, 1000}, {-inf, 0}, {nan, 0}};
  for (const auto& c : cases) EXPECT_EQ(scale.position(c.value), c.position) << c.value;
  EXPECT_EQ(scale.value(0), 0);
  EXPECT_EQ(scale.value(500), 1);
  EXPECT_EQ(scale.value(1000), 2);
  EXPECT_EQ(scale.value(2000), 2);
  // A range of zero width offers nothing to divide by, so any value maps to position 0 and any
  // position back to 3.
  EXPECT_EQ((SliderScale{3, 3}).position(nan), 0);
  EXPECT_EQ((SliderScale{3, 3}).value(700), 3);
}

TEST(InspectorSliderRow, ADragIsOneBracketedEditWithItsFinalWrite) {
  FakeClock clock;
  TimedValue model{clock, 0.25};
  std::vector<std::string> events;
  InspectorSliderRow row(
      "Opacity", model.binding(), {0, 1},
      [&model] { return QString::fromStdString(formatNumberText(model.value * 100)) + "%"; },
      {.onInteractionBegan = [&] { events.push_back("began"); },
       .onInteractionEnded = [&] { events.push_back("ended " + std::to_string(model.value)); }},
      clock.scheduler());
  row.resize(300, 30);
  row.show();
  EXPECT_EQ(row.slider()->value(), 250);
  EXPECT_EQ(row.readout()->text(), QStringLiteral("25%"));

  row.slider()->setSliderDown(true);  // as a press on the knob does
  row.slider()->setValue(400);
  clock.advanceTo(42);
  EXPECT_EQ(model.value, 0.4);
  EXPECT_EQ(row.readout()->text(), QStringLiteral("40%"));
  clock.advanceTo(50);
  row.slider()->setValue(600);
  // The release comes at 50, before the pending publish would be due at 92, and so writes at once.
  // The logged 0.6 proves that the final write precedes onInteractionEnded.
  row.slider()->setSliderDown(false);
  EXPECT_EQ(events, (std::vector<std::string>{"began", "ended " + std::to_string(0.6)}));
  clock.advanceTo(200);
  EXPECT_EQ(model.writes, (std::vector<Write>{{42, 0.4}, {50, 0.6}}));

  // An outside change moves the knob and the readout, and writes nothing.
  model.value = 0.1;
  row.refresh();
  EXPECT_EQ(row.slider()->value(), 100);
  EXPECT_EQ(row.readout()->text(), QStringLiteral("10%"));
  clock.advanceTo(300);
  // Moving the knob by refresh() must not be taken for a user's edit, even after enough time for a
  // publish.
  EXPECT_EQ(model.writes.size(), 2u);
}

}  // namespace
}  // namespace pictova
