// The change pipeline: every write, whoever made it, keeps undo, recovery
// and the selection in line with the document.
#include <gtest/gtest.h>

#include "EditorTestSupport.h"

namespace pictova {
namespace {

using namespace std::chrono_literals;
using testing::EditorHarness;
using testing::namedLayer;
using testing::projectWithLayers;
using testing::RecoverySetup;

// Most tests here write through setDisplayedProject and then check what the pipeline did to undo,
// snapshots and selection. Time moves when a test advances recovery.timers, so debounce checks do
// not depend on the clock.
class EditorViewPipelineTest : public ::testing::Test {
 protected:
  const Uuid& id(std::size_t index) const { return harness.document.layers.at(index).id; }
  int steps() { return harness.editor.undoController().undoStack().count(); }
  IconProject without(std::size_t index) const {
    IconProject project = harness.editor.displayedProject();
    project.layers.erase(project.layers.begin() + static_cast<long>(index));
    return project;
  }
  // Returns a changed copy; the document stays as it is until the copy is passed to
  // setDisplayedProject.
  IconProject movedTo(double x) const {
    IconProject project = harness.editor.displayedProject();
    project.layers.at(0).transform.x = x;
    return project;
  }

  // Declared before the harness, whose editor uses this setup's worker and timers until it is
  // destroyed.
  RecoverySetup recovery;
  EditorHarness harness{recovery, projectWithLayers({"Bottom", "Middle", "Top"})};
  EditorView& editor = harness.editor;
};

TEST_F(EditorViewPipelineTest, DeletingThePrimaryLayerMovesItToTheTopmostStillSelected) {
  // Layers are given by index from the bottom, so the topmost is the highest one left. With 0, 1
  // and 2 selected and the primary 1 deleted, 2 takes over; with 0 and 1 selected, 0 does. A
  // selection without a primary is not given one.
  struct Case {
    const char* name;
    std::vector<std::size_t> selected;
    std::optional<std::size_t> primary;
    std::size_t deleted;
    std::optional<std::size_t> primaryAfter;  // index before the delete
  } cases[] = {
      {"primary deleted, two others selected", {0, 1, 2}, 1, 1, 2},
      {"primary deleted, one other selected", {0, 1}, 1, 1, 0},
      {"primary deleted alone", {1}, 1, 1, std::nullopt},
      {"no primary stays none", {0, 2}, std::nullopt, 0, std::nullopt},
      {"primary kept", {0, 2}, 0, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A setup per row keeps selection, undo steps and snapshots from carrying over to the next.
    RecoverySetup setup;
    EditorHarness h(setup, projectWithLayers({"Bottom", "Middle", "Top"}));
    auto idAt = [&](std::size_t i) { return h.document.layers.at(i).id; };
    std::set<Uuid> selected;
    for (std::size_t i : c.selected) selected.insert(idAt(i));
    // Ids are copied before the delete, because the indexes shift once the layer is gone.
    std::optional<Uuid> primary, expectedPrimary;
    if (c.primary) primary = idAt(*c.primary);
    if (c.primaryAfter) expectedPrimary = idAt(*c.primaryAfter);
    const Uuid deleted = idAt(c.deleted);
    // Isolating the doomed layer lets the same write show that isolation is pruned along with the
    // selection.
    h.editor.setIsolation({deleted});

    IconProject project = h.editor.displayedProject();
    project.layers.eraseIf([&](const IconLayer& l) { return l.id == deleted; });
    h.editor.setSelection(selected, primary);
    // A plain write of a project without the layer, not a delete command, so the pruning has to
    // come from the pipeline itself.
    h.editor.setDisplayedProject(project);

    selected.erase(deleted);
    EXPECT_EQ(h.editor.state().selectedLayerIDs, selected);
    EXPECT_EQ(h.editor.state().selectedLayerID, expectedPrimary);
    EXPECT_TRUE(h.editor.state().isolatedLayerIDs.empty());
  }
}

TEST_F(EditorViewPipelineTest, UndoingAnAddedLayerTakesItOutOfTheSelection) {
  editor.addLayer(LayerKind::text);
  const Uuid added = harness.document.layers.back().id;
  EXPECT_EQ(editor.state().selectedLayerIDs, std::set<Uuid>{added});
  // One isolated layer goes with the undo and one stays, which shows that isolation is pruned and
  // not simply cleared.
  editor.setIsolation({added, id(0)});
  editor.undo();
  EXPECT_EQ(harness.document.layers.size(), 3u);
  EXPECT_TRUE(editor.state().selectedLayerIDs.empty());
  EXPECT_FALSE(editor.state().selectedLayerID);
  EXPECT_EQ(editor.state().isolatedLayerIDs, std::set<Uuid>{id(0)});
  editor.redo();
  // Redo brings back the same layer with its id, not a newly made one.
  EXPECT_EQ(harness.document.layers.back().id, added);
}

TEST_F(EditorViewPipelineTest, WhileAVariantIsShownLayersOnlyInTheBaseLeaveTheSelection) {
  IconProject project = harness.document;
  IconProject design = project;
  design.layers.resize(1);  // the iOS design keeps only the bottom layer
  project.storeVariant(design, PreviewPlatform::iOS, IconAppearance::standard, std::nullopt);
  harness.document = project;
  // The document was assigned directly, past the editor, so the editor has to be told to look at
  // it.
  editor.documentMayHaveChanged();
  editor.setSelection({id(0), id(2)}, id(2));

  editor.setPreviewTarget(EditorPreviewTarget::of(PreviewPlatform::iOS));
  EXPECT_EQ(editor.state().selectedLayerIDs.size(), 2u);  // no pruning without a change

  // Any change will do: this one touches no layer, yet it sets off the pruning against the iOS
  // design. That design lacks layer 2, so the primary falls back to layer 0.
  editor.toggleProjectFlag(&IconProject::showGrid);
  EXPECT_EQ(editor.state().selectedLayerIDs, std::set<Uuid>{id(0)});
  EXPECT_EQ(editor.state().selectedLayerID, id(0));
}

TEST_F(EditorViewPipelineTest, GradientEditingEndsWhenItsLayerStopsQualifying) {
  IconProject project = harness.document;
  project.layers[2].gradient = IconGradient::makeDefault();
  project.layers[2].gradientEnabled = true;
  editor.setDisplayedProject(project);

  // The assertion inside leaves the lambda, not the whole test. Since the call toggles, it would
  // switch editing off and fail if the previous case had left it on.
  auto startEditing = [&] {
    editor.setSelection({id(2)}, id(2));
    editor.toggleGradientEditing();
    ASSERT_EQ(editor.state().gradientEditingLayerID, id(2));
  };
  startEditing();
  editor.setSelection({id(1), id(2)}, id(2));  // a second layer joins
  EXPECT_FALSE(editor.state().gradientEditingLayerID);

  startEditing();
  editor.deselectAllLayers();
  EXPECT_FALSE(editor.state().gradientEditingLayerID);

  startEditing();
  // Starts from the current project so that the lock is the one difference in the write.
  project = editor.displayedProject();
  project.layers[2].isLocked = true;  // a document change makes it stop qualifying
  editor.setDisplayedProject(project);
  EXPECT_FALSE(editor.state().gradientEditingLayerID);
}

TEST_F(EditorViewPipelineTest, ADragIsOneUndoStepWhileRecoveryFollowsEveryPosition) {
  const IconProject start = harness.document;
  {
    // Writes between here and end() are gathered into one undo step.
    InteractionBracket drag = editor.beginCanvasInteraction();
    // The four writes span 1.6 seconds, but no gap is longer than 400 ms, so the debounce must not
    // fire. hasSnapshot waits for the worker, so a snapshot still being written would be noticed.
    for (double x : {100.0, 200.0, 300.0, 400.0}) {
      editor.setDisplayedProject(movedTo(x));
      recovery.timers.advance(400ms);  // each write restarts the debounce
    }
    EXPECT_FALSE(recovery.hasSnapshot(editor.recoveryController().sessionID()));
    drag.end();
  }
  EXPECT_EQ(steps(), 1);
  // Makes 700 ms since the last write, counting the 400 ms before the drag ended. That is enough,
  // so ending the drag did not start the wait again.
  recovery.timers.advance(300ms);
  auto snapshot = recovery.readSnapshot(editor.recoveryController().sessionID());
  ASSERT_TRUE(snapshot);
  EXPECT_EQ(snapshot->project.layers[0].transform.x, 400);

  editor.undo();
  EXPECT_EQ(harness.document, start);
}

TEST_F(EditorViewPipelineTest, AGestureCutShortStillClosesItsStep) {
  // Each row interrupts an open gesture in its own way. The bracket is passed as an optional so
  // that a row can destroy it, as a vanishing widget would.
  struct Case {
    const char* name;
    std::function<void(EditorView&, std::optional<InteractionBracket>&)> interrupt;
  } cases[] = {
      {"window deactivated", [](EditorView& e, auto&) { e.handleScenePhaseChange(false); }},
      {"widget holding the bracket destroyed", [](EditorView&, auto& drag) { drag.reset(); }},
      {"undo pressed mid-gesture", [](EditorView& e, auto&) { e.undo(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecoverySetup setup;
    EditorHarness h(setup, projectWithLayers({"Layer"}));
    // Gives undo something older to take, so a mid-gesture undo that skipped the open gesture
    // would be caught by the grid going off.
    h.editor.toggleProjectFlag(&IconProject::showGrid);  // one step before the gesture
    const IconProject beforeDrag = h.document;
    std::optional<InteractionBracket> drag = h.editor.beginCanvasInteraction();
    IconProject moved = h.document;
    moved.layers[0].transform.x = 90;
    h.editor.setDisplayedProject(moved);
    c.interrupt(h.editor, drag);
    EXPECT_FALSE(h.editor.undoController().isInteracting());
    if (drag) drag->end();  // a late end from the canvas changes nothing

    QUndoStack& stack = h.editor.undoController().undoStack();
    // This row ends here because the checks below expect the moved position, which it has just
    // undone.
    if (std::string(c.name) == "undo pressed mid-gesture") {
      EXPECT_EQ(h.document, beforeDrag);  // the gesture's step was the one undone
      continue;
    }
    // The grid toggle and the gesture. The interrupted gesture must have left a finished step, so
    // that the next edit is not merged into it.
    EXPECT_EQ(stack.count(), 2);
    // The next edit is undoable on its own.
    h.editor.addLayer(LayerKind::symbol);
    EXPECT_EQ(stack.count(), 3);
    h.editor.undo();
    EXPECT_EQ(h.document, moved);
    h.editor.undo();
    EXPECT_EQ(h.document, beforeDrag);
  }
}

TEST_F(EditorViewPipelineTest, ASavedDocumentWritesNoSnapshotAndDropsTheUntitledOne) {
  const Uuid session = editor.recoveryController().sessionID();
  editor.addLayer(LayerKind::shape);
  editor.handleScenePhaseChange(false);
  ASSERT_TRUE(recovery.hasSnapshot(session));

  // Changing the location alone tells the editor nothing; the next call makes it notice that the
  // document now has a file and drop the untitled snapshot.
  harness.location = recovery.dataFolder() / "Saved.pictova";  // saved under a name
  editor.documentMayHaveChanged();
  EXPECT_FALSE(recovery.hasSnapshot(session));

  editor.addLayer(LayerKind::text);
  // Tries both ways to a snapshot, the immediate one on deactivation and then the debounce, so
  // neither may write for the saved document.
  editor.handleScenePhaseChange(false);
  recovery.timers.advance(1s);
  EXPECT_FALSE(recovery.hasSnapshot(session));
}

TEST_F(EditorViewPipelineTest, AnEditTheWriteDoesNotChangeMakesNoStepOrSnapshot) {
  // Writes back an equal project, which must not count as an edit although it takes the same route
  // as one.
  editor.setDisplayedProject(editor.displayedProject());
  editor.handleScenePhaseChange(false);
  EXPECT_EQ(steps(), 0);
  // The appear handler scheduled the opened project; nothing new was written.
  EXPECT_EQ(recovery.readSnapshot(editor.recoveryController().sessionID())->project,
            harness.document);
}

TEST_F(EditorViewPipelineTest, NonFiniteNumbersNeverReachTheDocument) {
  const IconProject before = harness.document;
  // Each bad number is tried in a layer and in the project itself. Every attempt starts from a
  // newly read project, so one cannot hide the result of another.
  for (double bad : {std::nan(""), std::numeric_limits<double>::infinity()}) {
    IconProject project = editor.displayedProject();
    project.layers[1].transform.rotation = bad;
    editor.setDisplayedProject(project);
    project = editor.displayedProject();
    project.backgroundAngle = bad;
    editor.setDisplayedProject(project);
  }
  // A valid write after the bad ones shows that the editor still accepts changes, and its single
  // step shows that the four bad writes left none.
  editor.storeColorLibrary(ProjectColorPalette{"P", {{Uuid::generate(), "C", {1, 0, 0, 1}}}}, {},
                           {});
  IconProject expected = harness.document;  // the palette went in; nothing else did
  expected.colorPalette = before.colorPalette;
  EXPECT_EQ(expected, before);
  EXPECT_EQ(steps(), 1);
}

// The preview target must name a platform the project still exports. Dropping iOS while Android is
// shown changes nothing; dropping Android returns to the base design and also resets the dark
// appearance and the size of 96.
TEST_F(EditorViewPipelineTest, APlatformNoLongerExportedReturnsTheEditorToTheBaseDesign) {
  editor.setPreviewTarget(EditorPreviewTarget::of(PreviewPlatform::android));
  editor.setAppearance(IconAppearance::dark);
  editor.setVariantPixelSize(96);

  IconProject project = harness.document;
  project.targetOutputs.erase(ExportTarget::iOS);  // another platform: no change
  editor.setDisplayedProject(project);
  EXPECT_EQ(editor.state().previewTarget, EditorPreviewTarget::of(PreviewPlatform::android));

  project.targetOutputs.erase(ExportTarget::android);
  editor.setDisplayedProject(project);
  EXPECT_TRUE(editor.state().previewTarget.isBaseDesign());
  EXPECT_EQ(editor.state().appearance, IconAppearance::standard);
  EXPECT_FALSE(editor.state().variantPixelSize);
}

}  // namespace
}  // namespace pictova
