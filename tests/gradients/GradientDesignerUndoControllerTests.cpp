/*
 * Tests how changes to a designer's draft become undo steps. The recorder is told of each change
 * with the states before and after it, and pushes steps to a sink; undo and redo hand a stored
 * state back to it, and it writes that state through applyGradient. This write is reported like
 * any other change, so the recorder has to recognise it and push nothing. The tests use a plain
 * list as the sink, then a real QUndoStack, and finally compare random sequences with a reference
 * history.
 */
#include <gtest/gtest.h>

#include <QUndoStack>
#include <random>
#include <vector>

#include "gradients/GradientDesignerUndoController.h"
#include "gradients/GradientFixtures.h"
#include "gradients/GradientUndoStackSink.h"

namespace pictova {
namespace {

using testing::blue;
using testing::gradientOf;
using testing::green;
using testing::red;
using testing::stopAt;

// An undo history kept in a list, as a window's undo stack would keep it.
struct ListSink : GradientUndoSink {
  explicit ListSink(GradientDesignerUndoController& r) : recorder(r) {}
  void push(GradientUndoStep step) override {
    // A new step discards those that were undone, as they no longer follow from the current state.
    steps.resize(done);
    steps.push_back(std::move(step));
    ++done;
  }
  void clear() override {
    steps.clear();
    done = 0;
  }
  bool undo() {
    if (done == 0) return false;
    // The draft reports this write back to the recorder. If that led to a push, the list would be
    // cut off at done and the redo steps would be lost.
    recorder.applySnapshot(steps[--done].before);
    return true;
  }
  bool redo() {
    if (done == steps.size()) return false;
    recorder.applySnapshot(steps[done++].after);
    return true;
  }

  GradientDesignerUndoController& recorder;
  std::vector<GradientUndoStep> steps;
  // Steps before this index are applied and can be undone; those from it onwards can be redone.
  std::size_t done = 0;
};

// The draft of a designer: every change is reported to the recorder at once.
struct Draft {
  explicit Draft(IconGradient opening) : value(std::move(opening)) {
    // The callback keeps a pointer to this Draft, and the sink refers to its recorder, so a Draft
    // must not be copied or moved.
    recorder.applyGradient = [this](const IconGradient& g) { set(g); };
  }
  void set(const IconGradient& next) {
    // Copied before the value is overwritten, because the recorder needs both states.
    const IconGradient before = value;
    value = next;
    recorder.record(before, value, withSink ? &sink : nullptr);
  }
  void begin() { recorder.beginInteraction(value); }
  void end() { recorder.endInteraction(value, withSink ? &sink : nullptr); }

  IconGradient value;
  GradientDesignerUndoController recorder;
  // Must come after the recorder, to which it holds a reference.
  ListSink sink{recorder};
  bool withSink = true;
};

IconGradient twoStops() {
  return gradientOf(GradientKind::freeform, {stopAt(0, red), stopAt(1, blue)});
}

// Works on a copy and gives the first stop both coordinates, which the stops from twoStops() lack.
IconGradient moved(IconGradient g, double x) {
  g.stops[0].x = x;
  g.stops[0].y = 0.5;
  return g;
}

TEST(GradientDesignerUndo, AGestureIsOneStepFromItsStartToItsEnd) {
  const IconGradient start = twoStops();
  Draft draft(start);
  draft.begin();
  for (double x : {0.1, 0.2, 0.3}) draft.set(moved(draft.value, x));
  // If this start replaced the first one, the step would lead back to 0.9 instead of the opening
  // draft.
  draft.recorder.beginInteraction(moved(start, 0.9));  // a second start keeps the first
  draft.set(moved(draft.value, 0.4));
  draft.end();
  ASSERT_EQ(draft.sink.steps.size(), 1u);
  EXPECT_EQ(draft.sink.steps[0].name, "Move Gradient Point");
  // The values 0.1 to 0.4 were all set in between, yet undo goes straight back to the start of the
  // gesture.
  EXPECT_EQ(draft.sink.steps[0].before, start);

  ASSERT_TRUE(draft.sink.undo());
  EXPECT_EQ(draft.value, start);
  EXPECT_EQ(draft.sink.steps.size(), 1u);  // the undo's own write is no new step
  ASSERT_TRUE(draft.sink.redo());
  EXPECT_EQ(draft.value, moved(start, 0.4));
}

TEST(GradientDesignerUndo, GesturesThatChangeNothingOrNeverStartedRecordNothing) {
  Draft draft(twoStops());
  // Must neither record a step nor disturb the gesture that follows.
  draft.end();  // end without start
  draft.begin();
  const IconGradient start = draft.value;
  draft.set(moved(start, 0.3));
  // Back at the starting value, so the gesture as a whole changed nothing although it wrote twice.
  draft.set(start);
  draft.end();
  EXPECT_TRUE(draft.sink.steps.empty());
  draft.set(moved(start, 0.6));  // the next ordinary edit is recorded
  EXPECT_EQ(draft.sink.steps.size(), 1u);

  draft.withSink = false;  // without a sink nothing is registered, and nothing is left over
  draft.set(moved(start, 0.7));
  draft.begin();
  draft.set(moved(start, 0.8));
  draft.end();
  draft.withSink = true;
  // A gesture still open, or one kept for later, would change the count here; exactly one step
  // joins the first.
  draft.set(moved(start, 0.9));
  EXPECT_EQ(draft.sink.steps.size(), 2u);
}

TEST(GradientDesignerUndo, RepeatedValuesAreEachRecordedAlsoAfterAnUndo) {
  const IconGradient a = twoStops();
  const IconGradient b = moved(a, 0.5);
  Draft draft(a);
  draft.set(b);
  draft.set(a);
  draft.set(b);
  EXPECT_EQ(draft.sink.steps.size(), 3u);

  // Undo leaves two applied steps and one that can be redone. Setting b by hand replaces that one,
  // so the size stays 3 while done returns to 3.
  draft.sink.undo();  // draft is a again
  draft.set(b);       // the user makes the same change by hand: a new step
  EXPECT_EQ(draft.sink.steps.size(), 3u);
  EXPECT_EQ(draft.sink.done, 3u);
  draft.set(a);
  draft.set(b);
  // A recorder that skipped changes because their values matched an earlier undo or step would
  // fall short of 5.
  EXPECT_EQ(draft.sink.done, 5u);
}

TEST(GradientDesignerUndo, StepNamesFollowWhatChanged) {
  const IconGradient base = twoStops();
  // Applies one change to a fresh copy of the base, so the cases do not affect each other.
  auto with = [&](auto change) {
    IconGradient g = base;
    change(g);
    return g;
  };
  struct Case {
    const char* what;
    IconGradient after;
    const char* name;
  };
  // A changed position decides the name even if a radius changes too. Swapped stops are matched by
  // id: compared by index, their locations 0 and 1 would look like a move.
  const Case cases[] = {
      {"added stop", with([](IconGradient& g) { g.stops.push_back(stopAt(0.5, green)); }),
       "Add Gradient Stop"},
      {"deleted stop", with([](IconGradient& g) { g.stops.pop_back(); }), "Delete Stop"},
      {"location", with([](IconGradient& g) { g.stops[1].location = 0.4; }), "Move Gradient Point"},
      {"point appears", with([](IconGradient& g) { g.stops[0].y = 0.2; }), "Move Gradient Point"},
      {"radius only", with([](IconGradient& g) { g.stops[0].radius = 0.3; }),
       "Resize Gradient Point"},
      {"move and resize", with([](IconGradient& g) {
         g.stops[0].radius = 0.3;
         g.stops[1].x = 0.1;
       }),
       "Move Gradient Point"},
      {"colour", with([](IconGradient& g) { g.stops[0].color = green; }), "Edit Gradient"},
      {"name", with([](IconGradient& g) { g.name = "Other"; }), "Edit Gradient"},
      {"kind", with([](IconGradient& g) { g.kind = GradientKind::radial; }), "Edit Gradient"},
      {"reordered", with([](IconGradient& g) { std::swap(g.stops[0], g.stops[1]); }),
       "Edit Gradient"},
  };
  for (const auto& c : cases) EXPECT_EQ(gradientUndoActionName(base, c.after), c.name) << c.what;
}

TEST(GradientDesignerUndo, TheUndoStackKeepsNamesAndResetEmptiesIt) {
  QUndoStack stack;
  IconGradient draft = twoStops();
  const IconGradient opening = draft;
  GradientDesignerUndoController recorder;
  GradientUndoStackSink sink(&stack, &recorder);
  int writes = 0;
  // Reports the write back to the recorder just as a draft would, so an undo that recorded itself
  // would show up as a wrong count or text.
  recorder.applyGradient = [&](const IconGradient& g) {
    ++writes;
    const IconGradient before = draft;
    draft = g;
    recorder.record(before, draft, &sink);
  };
  auto edit = [&](const IconGradient& next) {
    const IconGradient before = draft;
    draft = next;
    recorder.record(before, draft, &sink);
  };

  edit(moved(draft, 0.25));
  EXPECT_EQ(writes, 0);  // pushing runs redo() once, which does nothing
  IconGradient recoloured = draft;
  recoloured.stops[1].color = green;
  edit(recoloured);
  EXPECT_EQ(stack.count(), 2);
  EXPECT_EQ(stack.undoText(), QStringLiteral("Edit Gradient"));

  // The undone step moves to the redo side with its name, and the earlier one becomes next in line
  // for undo.
  stack.undo();
  EXPECT_EQ(draft, moved(opening, 0.25));
  EXPECT_EQ(stack.redoText(), QStringLiteral("Edit Gradient"));
  EXPECT_EQ(stack.undoText(), QStringLiteral("Move Gradient Point"));
  stack.redo();
  EXPECT_EQ(draft, recoloured);
  stack.undo();
  stack.undo();
  EXPECT_EQ(draft, opening);
  EXPECT_EQ(stack.redoText(), QStringLiteral("Move Gradient Point"));

  // Reset must empty both directions, including the two undone steps that could still be redone.
  recorder.reset();
  EXPECT_EQ(stack.count(), 0);
  EXPECT_FALSE(stack.canUndo());
  EXPECT_FALSE(stack.canRedo());
}

// Random edits, gestures, undos and redos against a plain list of states:
// the draft always equals the reference, and undoing everything gives back
// exactly the opening draft.
TEST(GradientDesignerUndo, RandomSequencesMatchAReferenceHistory) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    // Each seed repeats its sequence on a given standard library, so the traced seed is enough to
    // replay a failure.
    std::mt19937 random(seed);
    const IconGradient opening = twoStops();
    Draft draft(opening);
    std::vector<IconGradient> history{opening};
    // Points at the current state in history. Later entries are those that a redo can still reach.
    std::size_t cursor = 0;
    // Gives a number from 0 to n - 1.
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
    auto variant = [&] {
      IconGradient g = draft.value;
      switch (pick(4)) {
        case 0:
          return moved(g, pick(3) * 0.25);  // few values: repeats are common
        case 1:
          g.stops[1].color = pick(2) ? green : blue;
          return g;
        case 2:
          g.stops[1].radius = pick(2) ? std::optional<double>(0.3) : std::nullopt;
          return g;
        default:
          // Jumps to any state up to the current one by an ordinary edit. The value is old, but
          // the change must still become a new step.
          return history[static_cast<std::size_t>(pick(static_cast<int>(cursor) + 1))];
      }
    };
    auto commit = [&](const IconGradient& before) {
      // A change without effect adds no step and leaves the redo entries alone, on both sides of
      // the comparison.
      if (draft.value == before) return;
      // Drops the undone states first, like the sink does in push().
      history.resize(cursor + 1);
      history.push_back(draft.value);
      ++cursor;
    };
    for (int i = 0; i < 200; ++i) {
      switch (pick(4)) {
        case 0: {
          const IconGradient before = draft.value;
          draft.set(variant());
          commit(before);
          break;
        }
        case 1: {
          const IconGradient before = draft.value;
          draft.begin();
          // Makes one to four edits, since n starts between 0 and 3 and zero is included. Together
          // they may count as one step at most.
          for (int n = pick(4); n >= 0; --n) draft.set(variant());
          draft.end();
          commit(before);
          break;
        }
        case 2:
          // The cursor moves only if there was a step to undo, which keeps it from passing below
          // zero.
          if (draft.sink.undo()) --cursor;
          break;
        default:
          if (draft.sink.redo()) ++cursor;
          break;
      }
      // Checked after each action, so the first difference is reported and not only its later
      // effects.
      ASSERT_EQ(draft.value, history[cursor]) << "after action " << i;
    }
    // Undo returns false at the oldest step, which ends the loop.
    while (draft.sink.undo()) {
    }
    EXPECT_EQ(draft.value, opening);
  }
}

}  // namespace
}  // namespace pictova
