/*
 * Feeds pointer moves, rotations, releases and interruptions to a LayerDragSession and checks what
 * they leave in a fake editor: selection, transforms, project writes and undo steps. The session
 * reaches the editor through callbacks built by the fixture, which pass translations, duplications
 * and rotations on to one MultiLayerTransform. Opening an interaction saves a copy of the project,
 * and closing it compares that copy with the project as it then stands, so each test can count
 * openings, closings and recorded steps.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>

#include "canvas/ApplicationStateWatcher.h"
#include "canvas/ArtboardSelection.h"
#include "canvas/CanvasTestSupport.h"
#include "canvas/HeldModifiers.h"
#include "canvas/LayerDragSession.h"
#include "canvas/MultiLayerTransform.h"

namespace pictova {
namespace {

using namespace held;

// The canvas wired as the editor wires it, with an undo history that records
// nothing while an interaction is open and one step when it closes.
struct LayerDragSessionTest : ::testing::Test {
  // The editor and guides come first because the members below bind to them while the fixture is
  // being constructed.
  FakeCanvasEditor editor;
  CanvasAlignmentGuides guides;
  MultiLayerTransform multi{editor.bindings(), Binding<CanvasAlignmentGuides>::of(guides)};
  ArtboardSelection clicks{editor.bindings()};
  std::vector<std::pair<IconProject, IconProject>> undoSteps;
  // The project as it was when the open interaction began; empty while none is open.
  std::optional<IconProject> openSince;
  int began = 0, ended = 0;
  Uuid a = editor.add("A", 412, 512), b = editor.add("B", 612, 512);

  // The callbacks capture the fixture by pointer, so a session must not outlive the test. The
  // layer's id is captured by copy, as the callbacks outlast this call.
  std::unique_ptr<LayerDragSession> sessionFor(const Uuid& layer) {
    LayerDragSession::Actions actions;
    actions.onInteractionBegan = [this] {
      ++began;
      // A second opening before a close keeps the first copy, so the step still reaches back to
      // the start.
      if (!openSince) openSince = editor.project;
    };
    actions.onInteractionEnded = [this] {
      ++ended;
      // An interaction that leaves the project equal to its copy records no step.
      if (openSince && !(*openSince == editor.project))
        undoSteps.emplace_back(*openSince, editor.project);
      openSince.reset();
    };
    actions.prepareForDrag = [this, layer] { clicks.prepareForDrag(layer, none); };
    actions.clearGuides = [this] { guides = CanvasAlignmentGuides::empty(); };
    actions.translateSelection = [this](auto&&... args) {
      return multi.translateSelection(args...);
    };
    actions.duplicateAndTranslateSelection = [this](auto&&... args) {
      return multi.duplicateAndTranslateSelection(args...);
    };
    actions.rotateSelection = [this](auto&&... args) { return multi.rotateSelection(args...); };
    return std::make_unique<LayerDragSession>(layer, std::move(actions));
  }
};

TEST_F(LayerDragSessionTest, AMultiLayerMoveIsOneUndoStep) {
  editor.selection = {a, b};
  const IconProject before = editor.project;
  auto session = sessionFor(a);
  // Each translation counts from the drag's start, not from the previous event: B ends at 612 + 50
  // = 662, where adding the steps up would give 762. The release repeats the last translation and
  // adds no write.
  for (int step = 1; step <= 5; ++step)
    EXPECT_TRUE(session->moveChanged({10.0 * step, 0}, 1, none));
  EXPECT_TRUE(session->moveEnded({50, 0}, 1));
  EXPECT_EQ(began, 1);
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(editor.projectWrites, 5);  // one per pointer event, both layers in each
  ASSERT_EQ(undoSteps.size(), 1u);
  EXPECT_EQ(undoSteps[0].first, before);  // undo puts every moved layer back at once
  EXPECT_EQ(editor.layer(b).transform.x, 662);
}

TEST_F(LayerDragSessionTest, OneSelectedLayerIsLeftToItsFrame) {
  auto session = sessionFor(a);  // the drag start selects the unselected layer alone
  EXPECT_FALSE(session->moveChanged({10, 0}, 1, none));
  EXPECT_EQ(editor.selection, std::set<Uuid>{a});
  EXPECT_FALSE(session->moveEnded({10, 0}, 1));
  EXPECT_EQ(editor.projectWrites, 0);
  // The interaction is closed even though the session moved nothing itself.
  EXPECT_EQ(ended, 1);
}

TEST_F(LayerDragSessionTest, AltDragKeepsDuplicatingAfterAltIsReleased) {
  editor.selection = {a, b};
  const IconProject before = editor.project;
  auto session = sessionFor(b);
  EXPECT_TRUE(session->moveChanged({10, 0}, 1, alt));
  EXPECT_TRUE(session->moveChanged({20, 0}, 1, none));
  EXPECT_TRUE(session->moveEnded({30, 0}, 1));
  const auto& layers = editor.project.layers;
  ASSERT_EQ(layers.size(), 4u);
  EXPECT_EQ(editor.selection, (std::set<Uuid>{layers[2].id, layers[3].id}));
  EXPECT_EQ(editor.primary, layers[3].id);
  // B's copy stands at 612 + 30: the release's own translation is applied, not just the last
  // move's 20.
  EXPECT_EQ(layers[3].transform.x, 642);
  ASSERT_EQ(undoSteps.size(), 1u);  // undo removes the copies in one step
  EXPECT_EQ(undoSteps[0].first, before);
}

TEST_F(LayerDragSessionTest, DeactivationMidDragClosesTheUndoStep) {
  editor.selection = {a, b};
  auto session = sessionFor(a);
  int stateChanges = 0;
  ApplicationStateWatcher watcher([&] {
    ++stateChanges;
    session->interrupt();
    multi.reset();
  });
  EXPECT_TRUE(session->moveChanged({10, 0}, 1, alt));
  EXPECT_TRUE(session->moveChanged({40, 0}, 1, alt));
  // Guides are put up by hand so that their clearing by the interruption can be seen.
  guides = {{5}, {}};

  // What the platform reports when another application takes the focus.
  emit qGuiApp->applicationStateChanged(Qt::ApplicationInactive);
  ASSERT_EQ(stateChanges, 1);
  EXPECT_FALSE(session->interactionInProgress());
  EXPECT_EQ(ended, 1);
  ASSERT_EQ(undoSteps.size(), 1u);
  EXPECT_EQ(guides, CanvasAlignmentGuides::empty());
  const auto& layers = editor.project.layers;
  ASSERT_EQ(layers.size(), 4u);
  EXPECT_EQ(editor.selection, (std::set<Uuid>{layers[2].id, layers[3].id}));
  // A was dragged, so its copy becomes primary.
  EXPECT_EQ(editor.primary, layers[2].id);

  // The pointer's release after the interruption ends nothing twice.
  EXPECT_FALSE(session->moveEnded({40, 0}, 1));
  // Destroying a session whose interaction is already closed must not close it again.
  session.reset();
  EXPECT_EQ(ended, 1);
}

TEST_F(LayerDragSessionTest, AFrameDestroyedMidRotationClosesItsBracket) {
  editor.selection = {a, b};
  auto session = sessionFor(a);
  // Seen from (512, 512), midway between the layers, the pointer goes from (100, 0) to (0, 100), a
  // quarter turn.
  EXPECT_TRUE(session->rotateChanged({612, 512}, {512, 612}, 1, none));
  EXPECT_EQ(began, 1);
  // No release comes, so the session's destruction has to close the interaction.
  session.reset();
  multi.reset();
  EXPECT_EQ(ended, 1);
  EXPECT_EQ(undoSteps.size(), 1u);
}

}  // namespace
}  // namespace pictova
