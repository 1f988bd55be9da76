// The editor's operations on the displayed project, the selection, the
// menus' commands and the recovery prompt.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "EditorTestSupport.h"
#include "editor/LayerBinding.h"

namespace pictova {
namespace {

using testing::EditorHarness;
using testing::namedLayer;
using testing::projectWithLayers;
using testing::RecoverySetup;

// Runs the editor on three unlocked, untitled layers. Writes go through the editor and are then
// checked in harness.document, which holds the base design, or in displayedProject(), which holds
// what the chosen platform shows.
class EditorViewOperationsTest : public ::testing::Test {
 protected:
  // Looks the index up in the document as it is now, so after a removal the same index names
  // another layer. The reference points into the document; copy the id if it must outlive a write.
  const Uuid& id(std::size_t index) const { return harness.document.layers.at(index).id; }
  int steps() { return editor.undoController().undoStack().count(); }
  void showIOS() { editor.setPreviewTarget(EditorPreviewTarget::of(PreviewPlatform::iOS)); }

  // The harness takes a pointer to this setup's worker, so the setup must be built first and
  // destroyed last.
  RecoverySetup recovery;
  EditorHarness harness{recovery, projectWithLayers({"Bottom", "Middle", "Top"})};
  EditorView& editor = harness.editor;
};

// The whole displayed project is written back with a new name, yet no iOS variant appears: the
// name belongs to the base, and a change to it alone is no reason to create a variant.
TEST_F(EditorViewOperationsTest, ANameEditWhileIOSIsShownRenamesTheBaseProject) {
  showIOS();
  IconProject shown = editor.displayedProject();
  shown.name = "Launch";
  editor.displayedProjectBinding().set(shown);
  EXPECT_EQ(harness.document.name, "Launch");
  EXPECT_TRUE(harness.document.variants.empty());
  EXPECT_EQ(steps(), 1);
}

// The first add creates the iOS variant and the second goes into the same one: five layers are
// shown, the base keeps its three and there is one variant. Each add replaces the selection, so
// the text layer alone is left selected.
TEST_F(EditorViewOperationsTest, LayersAddedWhileAPlatformIsShownGoToItsVariantOnly) {
  showIOS();
  editor.addLayer(LayerKind::symbol);
  editor.addLayer(LayerKind::text);
  EXPECT_EQ(harness.document.layers.size(), 3u);
  const IconProject shown = editor.displayedProject();
  ASSERT_EQ(shown.layers.size(), 5u);
  EXPECT_EQ(shown.layers[4].kind, LayerKind::text);  // the second on top
  EXPECT_EQ(editor.state().selectedLayerIDs, std::set<Uuid>{shown.layers[4].id});
  EXPECT_EQ(editor.state().selectedLayerID, shown.layers[4].id);
  EXPECT_EQ(harness.document.variants.size(), 1u);
}

TEST_F(EditorViewOperationsTest, TheColorLibraryWritesTheBaseProjectWhileAVariantIsShown) {
  showIOS();
  IconGradient gradient = IconGradient::makeDefault();
  // Handed over without stops, the gradient must be stored with some, as the check on the stored
  // library shows.
  gradient.stops.clear();
  editor.storeColorLibrary(ProjectColorPalette{"  Brand ", {}}, {ProjectColorMap{}}, {gradient});
  ASSERT_TRUE(harness.document.colorPalette);
  EXPECT_EQ(harness.document.colorPalette->name, "Brand");  // normalised
  EXPECT_EQ(harness.document.colorMaps.size(), 1u);
  EXPECT_FALSE(harness.document.globalGradients.at(0).stops.empty());
  EXPECT_TRUE(harness.document.variants.empty());
}

// Appearance and pixel size belong to the target being previewed, so a size must not survive a new
// appearance, nor either of them a new platform.
TEST_F(EditorViewOperationsTest, PreviewTargetChangesResetAppearanceAndSize) {
  Binding<PreviewPlatform> platform = editor.previewPlatformBinding();
  EXPECT_EQ(platform(), PreviewPlatform::iOS);  // while the base design is shown
  platform.set(PreviewPlatform::android);
  EXPECT_EQ(editor.state().previewTarget, EditorPreviewTarget::of(PreviewPlatform::android));

  editor.setAppearance(IconAppearance::dark);
  editor.setVariantPixelSize(96);
  editor.setAppearance(IconAppearance::tinted);
  EXPECT_FALSE(editor.state().variantPixelSize);  // a new appearance starts at all sizes

  // Set again because the tinted appearance has just cleared it; otherwise the size check after
  // the platform change would prove nothing.
  editor.setVariantPixelSize(96);
  editor.setPreviewTarget(EditorPreviewTarget::of(PreviewPlatform::iOS));
  EXPECT_EQ(editor.state().appearance, IconAppearance::standard);
  EXPECT_FALSE(editor.state().variantPixelSize);
}

TEST_F(EditorViewOperationsTest, RemovingLayersKeepsTheLockedRestSelected) {
  // The lock is set on a copy and written back through the editor, which keeps its own view of the
  // document in step.
  IconProject project = harness.document;
  project.layers[2].isLocked = true;
  editor.setDisplayedProject(project);
  editor.setSelection({id(0), id(1), id(2)}, id(0));
  // The primary, Bottom, is among the removed layers, so the locked Top has to take over as
  // primary. It moves from index 2 to 0, which is why the checks below ask for id(0).
  editor.removeLayers(editor.displayedProject(), {id(0), id(1)});
  ASSERT_EQ(harness.document.layers.size(), 1u);
  EXPECT_EQ(editor.state().selectedLayerIDs, std::set<Uuid>{id(0)});
  EXPECT_EQ(editor.state().selectedLayerID, id(0));

  // Passes an empty list as the layers that remain. The locked layer goes too, so this call does
  // not look at locks itself, and with nothing left both the selection and the primary are
  // cleared.
  editor.applyLayerRemoval(editor.displayedProject(), {}, std::nullopt);
  EXPECT_TRUE(harness.document.layers.empty());
  EXPECT_TRUE(editor.state().selectedLayerIDs.empty());
  EXPECT_FALSE(editor.state().selectedLayerID);
}

TEST_F(EditorViewOperationsTest, ALayerBindingEditsInPlaceFollowsItsLayerAndIgnoresAMissingOne) {
  Binding<IconLayer> middle = layerBinding(editor.displayedProjectBinding(), id(1));
  // Reading the binding gives a copy; the document changes when the copy is set back.
  IconLayer layer = middle();
  layer.opacity = 0.5;
  middle.set(layer);
  EXPECT_EQ(harness.document.layers[1].opacity, 0.5);
  EXPECT_EQ(harness.document.layers[1].name, "Middle");  // order unchanged
  // Moved to the top of the stack since: the binding follows the layer, not
  // the place it was read at.
  const IconLayer moved = harness.document.layers[1];
  // Reorders the document behind the editor's back to Bottom, Top, Middle. Index 1, where Middle
  // was when the binding was made, now holds Top.
  harness.document.layers.erase(harness.document.layers.begin() + 1);
  harness.document.layers.push_back(moved);
  layer = middle();
  EXPECT_EQ(layer.name, "Middle");
  layer.opacity = 0.25;
  middle.set(layer);
  EXPECT_EQ(harness.document.layers.back().opacity, 0.25);
  // Top still has its full opacity, so the write found its layer by id and not by the old index.
  EXPECT_EQ(harness.document.layers[1].opacity, 1);

  const Uuid gone = Uuid::generate();
  Binding<IconLayer> missing = layerBinding(editor.displayedProjectBinding(), gone);
  // Reading a layer that does not exist gives a placeholder shape with the id that was asked for,
  // so a view still bound to a deleted layer has something to show.
  EXPECT_EQ(missing().name, "Missing");
  EXPECT_EQ(missing().id, gone);
  EXPECT_EQ(missing().kind, LayerKind::shape);
  const IconProject before = harness.document;
  // A write through the missing binding must not add the layer, even though the value passed in is
  // a complete one.
  missing.set(namedLayer("Revived"));
  EXPECT_EQ(harness.document, before);
}

TEST_F(EditorViewOperationsTest, CommandsFollowTheEditorState) {
  // The flags are read from a newly fetched set each time the state has changed, while the
  // functions of this first set go on acting on the live editor.
  EditorCommandActions actions = editor.commandActions();
  EXPECT_FALSE(actions.hasLayerSelection);
  editor.setSelection({}, id(0));
  EXPECT_TRUE(editor.commandActions().hasLayerSelection);  // the primary alone counts

  // Twenty steps are more than enough to hit either end, so zoom stops at exactly 4 and 0.25, and
  // the matching command is disabled there.
  for (int i = 0; i < 20; ++i) actions.zoomIn();
  EXPECT_EQ(editor.state().zoom, 4.0);
  EXPECT_FALSE(editor.commandActions().canZoomIn);
  for (int i = 0; i < 20; ++i) actions.zoomOut();
  EXPECT_EQ(editor.state().zoom, 0.25);
  EXPECT_FALSE(editor.commandActions().canZoomOut);
  actions.fitCanvas();
  EXPECT_EQ(editor.state().zoom, 1.0);

  IconProject project = harness.document;
  project.layers[2].isVisible = false;
  editor.setDisplayedProject(project);
  // Leaves one candidate for select all: layer 0 is outside the isolation and layer 2, though
  // isolated, is hidden.
  editor.setIsolation({id(1), id(2)});
  actions.selectAllLayers();  // visible isolated layers only, the topmost primary
  EXPECT_EQ(editor.state().selectedLayerIDs, std::set<Uuid>{id(1)});
  EXPECT_EQ(editor.state().selectedLayerID, id(1));

  actions.toggleGrid();
  EXPECT_TRUE(harness.document.showGrid);
  EXPECT_TRUE(editor.commandActions().isGridVisible);
  EXPECT_EQ(editor.commandActions().undoActionName, "Edit Design");
  // Takes back the grid alone; hiding the layer was an earlier write with a step of its own.
  actions.undo();
  EXPECT_FALSE(harness.document.showGrid);
  EXPECT_TRUE(editor.commandActions().canRedo);
  actions.redo();
  EXPECT_TRUE(harness.document.showGrid);
}

TEST_F(EditorViewOperationsTest, TheExportedProjectTakesTheDocumentFileName) {
  harness.document.name = "Inner Name";
  EXPECT_EQ(editor.projectForExport().name, "Inner Name");  // untitled
  // The harness reads its location each time the editor asks, so assigning it is enough and no
  // notification is needed. The exported name is the file name without folder and extension.
  harness.location = "/icons/Weather Station.pictova";
  const IconProject exported = editor.projectForExport();
  EXPECT_EQ(exported.name, "Weather Station");
  EXPECT_EQ(exported.layers, harness.document.layers);
}

// Stored widths are checked when an editor is built. 500 is cut to the sidebar's maximum of 320
// and 100 raised to the inspector's minimum of 280; a missing value, NaN or text gives the
// defaults, 252 and 304; 230.5 and 333 are in range and stay.
TEST_F(EditorViewOperationsTest, ColumnWidthsComeBackIntoRange) {
  struct Case {
    QVariant sidebar, inspector;
    double sidebarWidth, inspectorWidth;
  } cases[] = {
      {{}, {}, 252, 304},
      {500.0, 100.0, 320, 280},
      {std::nan(""), QString("wide"), 252, 304},
      {230.5, 333.0, 230.5, 333},
  };
  for (const Case& c : cases) {
    RecoverySetup setup;
    // Must name the same file and format as RecoverySetup::widths(), or the editor would read
    // other settings.
    QSettings settings(QString::fromStdString((setup.dataFolder() / "settings.ini").string()),
                       QSettings::IniFormat);
    // An invalid QVariant stands for a key that was never stored, so nothing is written for it.
    if (c.sidebar.isValid()) settings.setValue(EditorColumnWidths::sidebarWidthKey, c.sidebar);
    if (c.inspector.isValid())
      settings.setValue(EditorColumnWidths::inspectorWidthKey, c.inspector);
    // Has to come before the harness is built, because building it creates the widths object that
    // reads this file.
    settings.sync();
    EditorHarness h(setup);
    EXPECT_EQ(h.editor.state().sidebarWidth, c.sidebarWidth);
    EXPECT_EQ(h.editor.state().inspectorWidth, c.inspectorWidth);
    settings.sync();
    // The corrected width is also written back: a stored 500 reads as 320 afterwards, and a
    // missing one as 252.
    EXPECT_EQ(settings.value(EditorColumnWidths::sidebarWidthKey).toDouble(), c.sidebarWidth);
  }
}

TEST_F(EditorViewOperationsTest, DividersClampAndEveryWindowFollowsTheSharedWidths) {
  // Built from the same setup, so it gets the same widths object as the fixture's editor.
  EditorHarness other(recovery);
  // Deltas add up from row to row, starting at 252 and 304. The sidebar goes 262, then 462 cut to
  // 320, then -180 raised to 220. The inspector widens on a negative delta: 304 + 30 is 334, then
  // 434 is cut to 360 and 160 raised to 280. NaN changes nothing.
  struct Step {
    double sidebarDelta, inspectorDelta, sidebar, inspector;
  } steps[] = {
      {10, 0, 262, 304},
      {200, 0, 320, 304},
      {-500, 0, 220, 304},
      {0, -30, 220, 334},
      {0, -100, 220, 360},
      {0, 200, 220, 280},
      {std::nan(""), std::nan(""), 220, 280},
  };
  for (const Step& step : steps) {
    // One divider is moved in each window and both widths are checked in both, so a width kept by
    // a single window would fail.
    editor.resizeSidebar(step.sidebarDelta);
    other.editor.resizeInspector(step.inspectorDelta);
    for (EditorView* view : {&editor, &other.editor}) {
      EXPECT_EQ(view->state().sidebarWidth, step.sidebar);
      EXPECT_EQ(view->state().inspectorWidth, step.inspector);
    }
  }
}

// The recovery prompt of a new, empty, untitled window.
class RecoveryPromptTest : public ::testing::Test {
 protected:
  // A window with layers that went away without closing.
  Uuid leaveSnapshot(IconProject project) {
    EditorHarness crashed(recovery, std::move(project));
    // Deactivating the window gets the snapshot written without waiting for the debounce. The
    // harness is then destroyed with no closing call, so the snapshot stays behind for the next
    // window to find.
    crashed.editor.handleScenePhaseChange(false);
    return crashed.editor.recoveryController().sessionID();
  }
  // Appearing starts the search for snapshots on the worker and the answer comes back through the
  // event loop, so the wait must come before processEvents. The harness is held by pointer because
  // its editor refers to the harness's own document and location.
  std::unique_ptr<EditorHarness> openEmptyWindow() {
    auto window = std::make_unique<EditorHarness>(recovery);
    recovery.worker.waitUntilIdle();
    QCoreApplication::processEvents();
    return window;
  }

  // Shared by the lost window and the ones opened later, which is how they come to see its
  // snapshot.
  RecoverySetup recovery;
  const IconProject lost = projectWithLayers({"Recovered Layer"});
};

TEST_F(RecoveryPromptTest, RecoverPutsTheProjectInWithoutUndoHistory) {
  const Uuid old = leaveSnapshot(lost);
  auto window = openEmptyWindow();
  EditorView& editor = window->editor;
  ASSERT_TRUE(editor.state().recoveryCandidate);
  editor.recoverFromSnapshot();
  EXPECT_FALSE(editor.state().recoveryCandidate);
  EXPECT_EQ(window->document, lost);
  EXPECT_EQ(editor.undoController().undoStack().count(), 0);
  // The window's own snapshot is on disk at once, without waiting for the
  // debounce, and only then does the recovered one go.
  EXPECT_EQ(recovery.readSnapshot(editor.recoveryController().sessionID())->project, lost);
  EXPECT_FALSE(recovery.hasSnapshot(old));

  // Undo does not bring back the empty project; the next edits are steps.
  editor.undo();
  EXPECT_EQ(window->document, lost);
  editor.addLayer(LayerKind::shape);
  // Adding and removing the same layer leads back to the recovered project, yet both must count as
  // steps.
  editor.removeLayers(editor.displayedProject(), {window->document.layers.back().id});
  EXPECT_EQ(editor.undoController().undoStack().count(), 2);
}

// Postponing clears the offer in one window but leaves the file, so the second window is offered
// the same snapshot while the first is still open. Discarding deletes the file, and a third window
// gets no offer.
TEST_F(RecoveryPromptTest, NotNowKeepsTheSnapshotAndDiscardDeletesIt) {
  const Uuid old = leaveSnapshot(lost);
  auto first = openEmptyWindow();
  ASSERT_TRUE(first->editor.state().recoveryCandidate);
  first->editor.postponeRecovery();
  EXPECT_FALSE(first->editor.state().recoveryCandidate);
  EXPECT_TRUE(recovery.hasSnapshot(old));

  auto second = openEmptyWindow();
  ASSERT_TRUE(second->editor.state().recoveryCandidate);
  second->editor.discardRecovery();
  EXPECT_FALSE(recovery.hasSnapshot(old));
  EXPECT_TRUE(second->document.layers.empty());
  EXPECT_FALSE(openEmptyWindow()->editor.state().recoveryCandidate);
}

TEST_F(RecoveryPromptTest, AWindowWithLayersOrAnotherFileIsNotOffered) {
  leaveSnapshot(lost);
  EditorHarness withLayers(recovery, projectWithLayers({"Mine"}));
  // Lets the search finish and its answer arrive. Without this the checks for no offer would pass
  // merely because it was too early for one.
  recovery.worker.waitUntilIdle();
  QCoreApplication::processEvents();
  // Has no layers, like a window that gets an offer, but is on a file, while the snapshot came
  // from an untitled project.
  EditorHarness saved(recovery, {}, recovery.dataFolder() / "Saved.pictova");
  recovery.worker.waitUntilIdle();
  QCoreApplication::processEvents();
  EXPECT_FALSE(withLayers.editor.state().recoveryCandidate);
  EXPECT_FALSE(saved.editor.state().recoveryCandidate);
}

// A window on a file, whose unsaved changes count as those the file lacks.
struct FileWindow {
  // The project is copied into saved before it is moved into the harness, which holds because
  // saved is declared first.
  FileWindow(RecoverySetup& recovery, const std::filesystem::path& file, IconProject onDisk)
      : saved(onDisk), harness(recovery, std::move(onDisk), file) {
    // The first callback reports unsaved changes, the second opens other snapshots and is not set
    // here. The lambda captures this, so a FileWindow must stay where it was built.
    harness.editor.setDocumentSystem({[this] { return harness.document != saved; }, nullptr});
  }
  IconProject saved;
  EditorHarness harness;
};

TEST_F(RecoveryPromptTest, AFilesUnsavedChangesAreOfferedWhenItOpensAgain) {
  const auto file = recovery.dataFolder() / "Icon.pictova";
  const IconProject onDisk = projectWithLayers({"Saved"});
  Uuid old;
  {
    FileWindow crashed(recovery, file, onDisk);
    // Makes the document differ from saved, so the window has unsaved changes to snapshot.
    crashed.harness.editor.addLayer(LayerKind::text);
    crashed.harness.editor.handleScenePhaseChange(false);
    old = crashed.harness.editor.recoveryController().sessionID();
    ASSERT_EQ(recovery.readSnapshot(old)->documentFile(), file);
  }  // gone without closing
  // Read now, because recovering below deletes the old snapshot.
  const IconProject edited = recovery.readSnapshot(old)->project;

  // Starts from the contents without the added layer. It has layers of its own and still gets the
  // offer, since the snapshot belongs to the same file.
  FileWindow reopened(recovery, file, onDisk);
  recovery.worker.waitUntilIdle();
  QCoreApplication::processEvents();
  EditorView& editor = reopened.harness.editor;
  ASSERT_TRUE(editor.state().recoveryCandidate);
  editor.recoverFromSnapshot();
  EXPECT_EQ(reopened.harness.document, edited);  // unsaved edits of the file
  const auto own = recovery.readSnapshot(editor.recoveryController().sessionID());
  ASSERT_TRUE(own);
  // The new session's snapshot keeps the link to the file, so the recovered edits would be offered
  // for this file again.
  EXPECT_EQ(own->documentFile(), file);
  EXPECT_FALSE(recovery.hasSnapshot(old));
}

// An empty, untitled window may be offered the changes of a file. Accepting must hand the snapshot
// to the document system exactly once and not load it here, where it would lose its file.
TEST_F(RecoveryPromptTest, AnotherFilesChangesGoToTheDocumentSystem) {
  const auto file = recovery.dataFolder() / "Icon.pictova";
  {
    FileWindow crashed(recovery, file, lost);
    crashed.harness.editor.addLayer(LayerKind::text);
    crashed.harness.editor.handleScenePhaseChange(false);
  }
  auto window = openEmptyWindow();
  std::vector<ProjectRecoverySnapshot> opened;
  window->editor.setDocumentSystem(
      {nullptr, [&](const ProjectRecoverySnapshot& snapshot) { opened.push_back(snapshot); }});
  ASSERT_TRUE(window->editor.state().recoveryCandidate);
  window->editor.recoverFromSnapshot();
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].documentFile(), file);
  EXPECT_TRUE(window->document.layers.empty());  // this window stays as it was
}

TEST_F(RecoveryPromptTest, RecoveringAnEmptySnapshotKeepsLaterEditsUndoable) {
  auto window = openEmptyWindow();
  EditorView& editor = window->editor;
  // Applies the project the window already has, so the write changes nothing. The add and the
  // remove then end at that same empty project and must still be two steps.
  editor.undoController().apply(window->document);  // an empty snapshot, as recovered
  editor.addLayer(LayerKind::shape);
  editor.removeLayers(editor.displayedProject(), {window->document.layers.back().id});
  EXPECT_EQ(editor.undoController().undoStack().count(), 2);
}

}  // namespace
}  // namespace pictova
