/*
 * Runs an undo controller against a project held in memory and checks the steps it leaves on a
 * QUndoStack. A write stores the new project and reports the old and new values to the controller.
 * Undo, redo and apply come back through the same write, so the controller also hears its own
 * changes and must tell these echoes from edits. The harness is built afresh for each scenario,
 * and expected values are mostly copies of its starting project, compared whole.
 */
#include <gtest/gtest.h>

#include "EditorTestSupport.h"
#include "editor/ProjectUndoController.h"

namespace pictova {
namespace {

using testing::namedLayer;
using testing::projectWithLayers;

// A document whose every change reaches the controller, as the editor's
// change pipeline does.
class UndoHarness {
 public:
  explicit UndoHarness(IconProject start = {},
                       std::size_t historyBudget = ProjectUndoController::defaultHistoryBudget)
      : document(std::move(start)), undo(nullptr, historyBudget) {
    // The setter is write, not a plain assignment, so whatever undo or redo restores is reported
    // to record as well.
    undo.setDocument(Binding<IconProject>{[this] { return document; },
                                          [this](const IconProject& p) { write(p); }});
  }
  void write(const IconProject& project) {
    IconProject before = std::exchange(document, project);
    undo.record(before, project);
  }
  QUndoStack& stack() { return undo.undoStack(); }
  std::string undoName() { return stack().undoText().toStdString(); }

  // Declared before undo, so it is destroyed after the controller whose binding reads and writes
  // it.
  IconProject document;
  ProjectUndoController undo;
};

IconProject at(IconProject project, double x) {
  project.layers.at(0).transform.x = x;
  return project;
}

IconProject manyLayers() {
  IconProject project;
  for (int i = 0; i < 200; ++i) project.layers.push_back(namedLayer("Layer " + std::to_string(i)));
  return project;
}

TEST(ProjectUndoController, HistoryPastItsMemoryBudgetDropsTheOldestSteps) {
  const IconProject start = manyLayers();
  // A throwaway harness measures one step, so the budget follows the real cost instead of a fixed
  // byte count.
  UndoHarness measure(start);
  measure.write(at(start, 1));
  const std::size_t step = measure.undo.historyBytes();
  ASSERT_GT(step, sizeof(IconLayer));

  // Room for three and a half steps: a fourth goes over, and the spare half absorbs small
  // differences in size. Ten writes record start to 1, 1 to 2, up to 9 to 10, and the last three
  // remain.
  UndoHarness harness(start, 3 * step + step / 2);
  for (int x = 1; x <= 10; ++x) harness.write(at(start, x));
  EXPECT_EQ(harness.stack().count(), 3);
  EXPECT_LE(harness.undo.historyBytes(), 3 * step + step / 2);
  // The steps kept are the newest, and each still undoes and redoes its change.
  for (int x = 9; x >= 7; --x) {
    harness.stack().undo();
    EXPECT_EQ(harness.document, at(start, x));
  }
  EXPECT_FALSE(harness.stack().canUndo());
  for (int i = 0; i < 3; ++i) harness.stack().redo();
  EXPECT_EQ(harness.document, at(start, 10));
  // A new edit after undoing goes on from where the history stands.
  harness.stack().undo();
  // The undo above went from 10 to 9, so this records 9 to 20 and undoing it gives 9.
  harness.write(at(start, 20));
  harness.stack().undo();
  EXPECT_EQ(harness.document, at(start, 9));
}

// The two projects of a step share what the change left alone, so a step
// costs the layers it changed, wherever they are.
TEST(ProjectUndoController, AStepCostsTheLayersItChanged) {
  IconProject start = manyLayers();
  start.storeVariant(start, PreviewPlatform::macOS, IconAppearance::dark, std::nullopt);
  IconProject variantEdited = start;
  variantEdited.variants[0].layers[3].transform.x = 5;
  IconProject allRenamed = start;
  for (IconLayer& layer : allRenamed.layers) layer.name += " renamed";
  IconProject added = start;
  added.groups.emplace_back().name = "Group";
  // Removing a layer moves those after it, which stay shared.
  auto removed = [&](std::size_t index) {
    IconProject project = start;
    project.layers.erase(project.layers.begin() + std::ptrdiff_t(index));
    return project;
  };
  // Layer 1 is gone, so index 150 here was index 151 in start. The edited layer has also moved,
  // and comparing by position would find every later layer changed.
  IconProject removedAndEdited = removed(1);
  removedAndEdited.layers[150].transform.x = 5;
  // What a step costs beside its layers: the projects and the lists' pointers.
  const std::size_t frame = 2 * sizeof(IconProject) + sizeof(IconDesignVariant) +
                            200 * sizeof(std::shared_ptr<IconLayer>);
  struct Case {
    const char* name;
    IconProject after;
    std::size_t atLeast, below;
  } cases[] = {
      {"one layer of the design", at(start, 1), sizeof(IconLayer), 10 * sizeof(IconLayer)},
      {"one layer of a variant", variantEdited, sizeof(IconLayer), 10 * sizeof(IconLayer)},
      {"a group", added, sizeof(LayerGroup), 10 * sizeof(IconLayer)},
      {"the first layer removed", removed(0), 0, frame + sizeof(IconLayer)},
      {"a layer near the end removed", removed(197), 0, frame + sizeof(IconLayer)},
      {"a layer removed, another edited", removedAndEdited, sizeof(IconLayer),
       frame + 2 * sizeof(IconLayer)},
      {"every layer", allRenamed, 200 * sizeof(IconLayer), 220 * sizeof(IconLayer)},
  };
  // Each case gets a fresh harness, so historyBytes is the cost of that one step. With every layer
  // renamed, the limit of 220 layers leaves no room for both old and new versions, which would
  // take 400.
  for (const auto& [name, after, atLeast, below] : cases) {
    SCOPED_TRACE(name);
    UndoHarness harness(start);
    harness.write(after);
    EXPECT_GE(harness.undo.historyBytes(), atLeast);
    EXPECT_LT(harness.undo.historyBytes(), below);
  }
}

TEST(ProjectUndoController, TheNewestStepStaysWhateverItCosts) {
  const IconProject start = manyLayers();
  // A budget of one byte is below any step's cost, so trimming has to stop at one step. The second
  // write drops the first, and undo leads to 1, not to start.
  UndoHarness harness(start, 1);
  harness.write(at(start, 1));
  harness.write(at(start, 2));
  ASSERT_EQ(harness.stack().count(), 1);
  harness.stack().undo();
  EXPECT_EQ(harness.document, at(start, 1));
  harness.stack().redo();
  EXPECT_EQ(harness.document, at(start, 2));
}

TEST(ProjectUndoController, NamesStepsByWhatHappenedToTheLayers) {
  const IconProject two = projectWithLayers({"A", "B"});
  IconProject swapped = two;
  std::swap(swapped.layers[0], swapped.layers[1]);
  IconProject replaced = two;
  replaced.layers[1] = namedLayer("C");
  IconProject three = two;
  three.layers.push_back(namedLayer("C"));
  IconProject one = two;
  one.layers.pop_back();
  IconProject renamed = two;
  renamed.name = "Other";

  struct Case {
    // Brace initialisation keeps the temporary made by at(two, 90) alive as long as the array;
    // built through a constructor, this reference would dangle.
    const IconProject& after;
    const char* name;
  } cases[] = {{three, "Add Layer"},         {one, "Delete Layer"},
               {swapped, "Reorder Layers"},  {replaced, "Reorder Layers"},
               {at(two, 90), "Edit Design"}, {renamed, "Edit Design"}};
  for (const Case& c : cases) {
    EXPECT_EQ(ProjectUndoController::projectUndoActionName(two, c.after), c.name);
    UndoHarness harness(two);
    harness.write(c.after);
    EXPECT_EQ(harness.undoName(), c.name);
  }
}

TEST(ProjectUndoController, UndoAndRedoRestoreWholeProjectsWithoutNewSteps) {
  UndoHarness harness;
  const IconProject empty = harness.document;
  harness.write(empty);  // an equal write is no step
  EXPECT_EQ(harness.stack().count(), 0);

  IconProject added = empty;
  added.addLayer(LayerKind::text);
  harness.write(added);
  ASSERT_EQ(harness.stack().count(), 1);

  harness.stack().undo();
  EXPECT_EQ(harness.document, empty);
  EXPECT_EQ(harness.stack().count(), 1);
  // The count alone cannot tell: an echo pushed as a command would replace the undone one and
  // still leave one. The redo text shows that the undone step survived.
  EXPECT_EQ(harness.stack().redoText(), "Add Layer");
  harness.stack().redo();
  EXPECT_EQ(harness.document, added);
  EXPECT_EQ(harness.stack().count(), 1);

  // The echoes of undo and redo were not taken for edits: the next edit is.
  harness.write(at(added, 10));
  EXPECT_EQ(harness.stack().count(), 2);
}

TEST(ProjectUndoController, AGestureIsOneStepAndItsEchoIsNotRecordedAgain) {
  UndoHarness harness(projectWithLayers({"A"}));
  const IconProject start = harness.document;
  harness.undo.beginInteraction(harness.document);
  for (double x : {10.0, 20.0, 30.0, 40.0}) harness.write(at(start, x));
  harness.undo.beginInteraction(harness.document);  // a second begin keeps the first start
  harness.write(at(start, 50));
  harness.undo.endInteraction(harness.document);
  ASSERT_EQ(harness.stack().count(), 1);
  EXPECT_EQ(harness.undoName(), "Edit Design");

  // The change that ends at the gesture's final project is its echo.
  harness.undo.record(at(start, 40), at(start, 50));
  // record was called without a write, as the document already stands at 50. The pair 40 to 50
  // differs, so it is not dropped merely as an equal write.
  EXPECT_EQ(harness.stack().count(), 1);

  harness.stack().undo();
  EXPECT_EQ(harness.document, start);
}

TEST(ProjectUndoController, AGestureEndingWhereItStartedLeavesNoStepAndNoMark) {
  UndoHarness harness(projectWithLayers({"A"}));
  const IconProject start = harness.document;
  harness.undo.endInteraction(harness.document);  // no gesture open: nothing
  harness.undo.beginInteraction(start);
  harness.write(at(start, 10));
  harness.write(start);
  harness.undo.endInteraction(harness.document);
  EXPECT_EQ(harness.stack().count(), 0);
  harness.write(at(start, 10));
  EXPECT_EQ(harness.stack().count(), 1);
}

TEST(ProjectUndoController, ApplyWritesWithoutAStep) {
  UndoHarness harness;
  harness.undo.apply(projectWithLayers({"Recovered"}));
  EXPECT_EQ(harness.document.layers.size(), 1u);
  EXPECT_EQ(harness.stack().count(), 0);
}

TEST(ProjectUndoController, ApplyingTheCurrentProjectDoesNotSwallowALaterEdit) {
  UndoHarness harness;
  const IconProject empty = harness.document;
  harness.undo.apply(empty);  // recovering an empty snapshot changes nothing
  IconProject added = empty;
  added.addLayer(LayerKind::shape);
  harness.write(added);
  // An echo still expected since apply would match this write, as it ends at the same project, and
  // the count would stay at 1.
  harness.write(empty);  // deleting it again ends at the applied project
  EXPECT_EQ(harness.stack().count(), 2);
}

TEST(ProjectUndoController, WritesOfOneGroupAreOneStep) {
  UndoHarness harness(projectWithLayers({"A"}));
  const IconProject start = harness.document;
  {
    // The guard must be held in a named variable: a discarded one would end the group at once. The
    // step is made when the outermost guard goes, and closing inner leaves the group open.
    auto group = harness.undo.groupWrites();
    IconProject project = start;
    project.addLayer(LayerKind::shape);
    harness.write(project);
    {
      auto inner = harness.undo.groupWrites();
      project.addLayer(LayerKind::text);
      harness.write(project);
    }
    EXPECT_EQ(harness.stack().count(), 0);  // still open
  }
  ASSERT_EQ(harness.stack().count(), 1);
  EXPECT_EQ(harness.undoName(), "Add Layer");
  harness.stack().undo();
  EXPECT_EQ(harness.document, start);

  { auto empty = harness.undo.groupWrites(); }  // a group without writes adds nothing
  EXPECT_EQ(harness.stack().count(), 1);
}

TEST(ProjectUndoController, StepsWriteNothingOnceTheDocumentIsGone) {
  UndoHarness harness;
  IconProject added = harness.document;
  added.addLayer(LayerKind::shape);
  harness.write(added);
  // Takes the binding away before undo is called, so whatever is on the stack has nowhere to
  // write.
  harness.undo.setDocument(std::nullopt);
  harness.stack().undo();
  EXPECT_EQ(harness.document, added);
}

}  // namespace
}  // namespace pictova
