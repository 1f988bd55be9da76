/*
 * Checks how the colour chooser's state passes its working colour on to the bound selection.
 * Changes are held back for a window of 42 ms on a hand-moved clock and then written as one, while
 * the end of a drag or hiding the chooser writes at once. TimedColor stands for the selection and
 * records the time and value of the writes. The remaining tests cover what is accepted on the way
 * in: typed numbers, hex text, outside changes and screen picks.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "colors/FakeClock.h"
#include "colors/ProjectColorChooserState.h"

namespace pictova {
namespace {

struct Write {
  long time;
  RGBAColor color;
  // Lets whole lists of writes be compared, so one check covers their number, times and colours.
  bool operator==(const Write&) const = default;
};

// A bound colour that records when each write arrives.
struct TimedColor {
  // The clock is kept by reference and must outlive this object.
  explicit TimedColor(const FakeClock& clock, RGBAColor start = {}) : clock(clock), color(start) {}

  // The setter records the write and then stores it, so the chooser reads its own colour back.
  // Assigning to color directly leaves no record, which is how a test imitates a change from
  // elsewhere. Both functions capture this, so the object must not move while the binding is in
  // use.
  Binding<RGBAColor> binding() {
    return {[this] { return color; },
            [this](const RGBAColor& c) {
              writes.push_back({clock.now(), c});
              color = c;
            }};
  }

  const FakeClock& clock;
  RGBAColor color;
  std::vector<Write> writes;
};

// Without saturation the hue has no effect and all three RGB components equal the brightness,
// which makes expected values easy to read.
HSBAColor grey(double brightness) { return {0, 0, brightness, 1}; }

TEST(ProjectColorChooserState, PublishesOncePerWindowWithoutRestartingIt) {
  FakeClock clock;
  TimedColor selection(clock);
  ProjectColorChooserState chooser(selection.binding(), true, clock.scheduler());
  // The change at 0 opens a window that ends at 42; those at 10 and 30 replace the colour without
  // moving that end. At 42 the value from 30 is written, 0.3 + 0.1 = 0.4. The change at 50 opens
  // the next window, which ends at 92 with 0.6.
  for (long t : {0L, 10L, 30L, 50L}) {
    clock.advanceTo(t);
    chooser.setWorking(grey(t / 100.0 + 0.1));
  }
  clock.advanceTo(200);
  ASSERT_EQ(selection.writes.size(), 2u);
  EXPECT_EQ(selection.writes[0].time, 42);
  EXPECT_EQ(selection.writes[0].color, grey(0.4).rgba());
  EXPECT_EQ(selection.writes[1].time, 92);
  EXPECT_EQ(selection.writes[1].color, grey(0.6).rgba());
}

TEST(ProjectColorChooserState, ADragEndPublishesAtOnceAndVoidsTheWindow) {
  FakeClock clock;
  TimedColor selection(clock);
  ProjectColorChooserState chooser(selection.binding(), true, clock.scheduler());
  chooser.setWorking(grey(0.3));
  clock.advanceTo(20);
  chooser.setWorking(grey(0.5));
  // Writes the latest colour, 0.5, at time 20; the 0.3 before it is never written. The call
  // scheduled for 42 still runs on the clock, but it must find its window void.
  chooser.publishImmediately();
  clock.advanceTo(100);
  EXPECT_EQ(selection.writes, (std::vector<Write>{{20, grey(0.5).rgba()}}));

  // A click without movement publishes once, and nothing when nothing changed.
  chooser.publishImmediately();
  EXPECT_EQ(selection.writes.size(), 1u);
}

TEST(ProjectColorChooserState, ChangesSmallerThanOneIn4096AreNotWritten) {
  FakeClock clock;
  TimedColor selection(clock, {0.5, 0.5, 0.5, 1});
  ProjectColorChooserState chooser(selection.binding(), true, clock.scheduler());
  // The limit is inclusive: a difference of 0.9/4096 is dropped and one of exactly 1/4096 is
  // written. Both 0.5 and 1/4096 are powers of two, so their sum is exact and the test does not
  // depend on rounding.
  chooser.setWorking(grey(0.5 + 0.9 / 4096));
  chooser.publishImmediately();
  EXPECT_TRUE(selection.writes.empty());
  chooser.setWorking(grey(0.5 + 1.0 / 4096));
  chooser.publishImmediately();
  EXPECT_EQ(selection.writes.size(), 1u);
}

TEST(ProjectColorChooserState, StartsFromTheLimitedSelection) {
  FakeClock clock;
  TimedColor wide(clock, {1.2, -0.1, 0.5, 2});
  ProjectColorChooserState chooser(wide.binding(), true, clock.scheduler());
  // The chooser works with the limited colour from the start, but the selection keeps its own
  // values, as opening must not write.
  EXPECT_EQ(chooser.current(), (RGBAColor{1, 0, 0.5, 1}));

  TimedColor translucent(clock, {1, 0, 0, 0.5});
  ProjectColorChooserState opaque(translucent.binding(), false, clock.scheduler());
  // Without opacity support, the alpha of 0.5 is shown as 1 and the hex text has no alpha digits.
  EXPECT_EQ(opaque.current().alpha, 1);
  EXPECT_EQ(opaque.hexDraft(), "#FF0000");
  EXPECT_TRUE(wide.writes.empty() && translucent.writes.empty());

  // Without opacity support, a colour with alpha set elsewhere is written back
  // opaque after the window.
  translucent.color = {0, 1, 0, 0.5};
  // The chooser does not watch the selection itself; it has to be told of an outside change.
  opaque.selectionChanged();
  clock.advanceTo(42);
  EXPECT_EQ(translucent.writes, (std::vector<Write>{{42, {0, 1, 0, 1}}}));
}

TEST(ProjectColorChooserState, AGreyKeepsTheChosenHue) {
  FakeClock clock;
  TimedColor selection(clock, {0.5, 0.5, 0.5, 1});
  ProjectColorChooserState chooser(selection.binding(), true, clock.scheduler());
  // Same grey, different hue: in RGB nothing changes, so nothing is written, but the hue is
  // remembered for when saturation is raised again.
  chooser.setWorking({0.6, 0, 0.5, 1});
  clock.advanceTo(100);
  EXPECT_TRUE(selection.writes.empty());  // the grey did not change
  chooser.selectionChanged();             // an echo of the same grey
  // Recomputing from RGB on this echo would give hue 0 and make the hue slider jump.
  EXPECT_EQ(chooser.working().hue, 0.6);

  // Typing into R recomputes from RGB: a grey gets hue 0.
  chooser.rgbComponentBinding(&RGBAColor::red).set(0.5 * 255);
  EXPECT_EQ(chooser.working().hue, 0);
}

TEST(ProjectColorChooserState, NumberRowsWrapOrLimitWhatIsTyped) {
  FakeClock clock;
  TimedColor selection(clock, {1, 0, 0, 1});
  ProjectColorChooserState chooser(selection.binding(), true, clock.scheduler());
  // The second argument is the full scale of the row and the third chooses wrapping over limiting.
  auto hue = chooser.hsbaComponentBinding(&HSBAColor::hue, 360, true);
  auto saturation = chooser.hsbaComponentBinding(&HSBAColor::saturation, 100, false);
  auto red = chooser.rgbComponentBinding(&RGBAColor::red);
  const struct {
    Binding<double>* row;
    double typed;
    double shown;
  } cases[] = {
      {&hue, 360, 0},          {&hue, -30, 330},      {&hue, 725, 5},   {&saturation, -5, 0},
      {&saturation, 150, 100}, {&saturation, 40, 40}, {&red, 300, 255}, {&red, -10, 0},
  };
  // Hue goes round the circle: 360 shows 0, -30 shows 330, and 725 - 720 shows 5. The other rows
  // stop at their ends, so 150 shows 100 and 300 shows 255.
  for (const auto& c : cases) {
    c.row->set(c.typed);
    EXPECT_NEAR((*c.row)(), c.shown, 1e-9) << c.typed;
  }
  const HSBAColor before = chooser.working();
  for (double typed :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    // Neither NaN nor infinity can be wrapped or limited to a sensible number, so the working
    // colour must stay exactly as it was.
    hue.set(typed);
    red.set(typed);
  }
  EXPECT_EQ(chooser.working(), before);
}

TEST(ProjectColorChooserState, HexTextRules) {
  FakeClock clock;
  TimedColor selection(clock, {0, 0, 1, 1});
  ProjectColorChooserState chooser(selection.binding(), true, clock.scheduler());
  // Accepted are six or eight hex digits with at most one # in front, after outer white space is
  // trimmed. The accepted text is rewritten in capitals with a #, and an alpha of FF is left out,
  // so #336699FF becomes #336699.
  const struct {
    const char* typed;
    const char* shown;  // nullptr: refused, the text stays
  } cases[] = {
      {"  #ff8000 \n", "#FF8000"}, {"FF8000", "#FF8000"}, {"#FF800080", "#FF800080"},
      {"#336699FF", "#336699"},    {"FFF", nullptr},      {"GGGGGG", nullptr},
      {"##FF8000", nullptr},       {"", nullptr},         {"0x1234", nullptr},
      {"+FFFFF", nullptr},         {"#FF80", nullptr},    {"FF8000FF00", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    // The cases run on one chooser, so a refused text is compared with the colour left by the case
    // before it, not with the initial blue.
    const HSBAColor before = chooser.working();
    chooser.setHexDraft(c.typed);
    chooser.commitHexDraft();
    if (c.shown) {
      EXPECT_FALSE(chooser.invalidHex());
      EXPECT_EQ(chooser.hexDraft(), c.shown);
    } else {
      EXPECT_TRUE(chooser.invalidHex());
      EXPECT_EQ(chooser.hexDraft(), c.typed);
      EXPECT_EQ(chooser.working(), before);
    }
  }
  // Any change of the working colour clears the red outline.
  chooser.setWorking(grey(0.2));
  EXPECT_FALSE(chooser.invalidHex());
}

TEST(ProjectColorChooserState, HexWithAlphaIsWrittenOpaqueWithoutOpacitySupport) {
  FakeClock clock;
  TimedColor selection(clock, {0, 0, 0, 1});
  ProjectColorChooserState chooser(selection.binding(), false, clock.scheduler());
  chooser.setHexFocused(true);
  chooser.setHexDraft("#FF000080");
  chooser.setHexFocused(false);  // leaving the field commits
  // The text stays as typed, alpha digits included, although the colour written after the window
  // is opaque.
  EXPECT_EQ(chooser.hexDraft(), "#FF000080");
  clock.advanceTo(42);
  EXPECT_EQ(selection.writes, (std::vector<Write>{{42, {1, 0, 0, 1}}}));
}

TEST(ProjectColorChooserState, NothingIsLostWhenTheChooserCloses) {
  FakeClock clock;
  TimedColor selection(clock);
  ProjectColorChooserState chooser(selection.binding(), true, clock.scheduler());

  // A typed number still waiting for its window is written on hide.
  clock.advanceTo(5);
  // The row counts to 100, so 50 is brightness 0.5. The clock stands at 5 and the window would end
  // at 47; hiding writes at 5 instead.
  chooser.hsbaComponentBinding(&HSBAColor::brightness, 100, false).set(50);
  chooser.hidden();
  EXPECT_EQ(selection.writes, (std::vector<Write>{{5, grey(0.5).rgba()}}));
  clock.advanceTo(100);  // the voided window writes nothing more
  EXPECT_EQ(selection.writes.size(), 1u);

  // A hex text typed in the focused field is committed and written on hide.
  chooser.shown();
  // The field keeps its focus here, so no blur commits the text and hiding has to do it.
  chooser.setHexFocused(true);
  chooser.setHexDraft("#00FF00");
  chooser.hidden();
  EXPECT_EQ(selection.color, (RGBAColor{0, 1, 0, 1}));

  // An eyedropper result arriving after the chooser closed is written at once.
  ASSERT_TRUE(chooser.beginSampling());
  // One pick at a time: a second start is refused while the first is unanswered.
  EXPECT_FALSE(chooser.beginSampling());
  // The chooser is still hidden, so no later hide would write a waiting colour. The blue of 1.5 is
  // limited to 1.
  chooser.applySampledColor(RGBAColor{0, 0, 1.5, 1});
  EXPECT_FALSE(chooser.isSampling());
  EXPECT_EQ(selection.color, (RGBAColor{0, 0, 1, 1}));

  // A cancelled pick changes nothing.
  const std::size_t writes = selection.writes.size();
  // Starting again works because the result above ended the first pick.
  ASSERT_TRUE(chooser.beginSampling());
  chooser.applySampledColor(std::nullopt);
  EXPECT_EQ(selection.writes.size(), writes);
}

}  // namespace
}  // namespace pictova
