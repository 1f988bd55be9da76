#pragma once

#include <QObject>
#include <QUrl>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <set>

#include "editor/ColorLibraryLink.h"
#include "editor/EditorColumnWidths.h"
#include "editor/EditorCommandActions.h"
#include "editor/EditorState.h"
#include "editor/InteractionBracket.h"
#include "editor/LayerNudgeDirection.h"
#include "editor/ProjectRecoveryController.h"
#include "editor/ProjectUndoController.h"
#include "model/IconProject.h"
#include "model/LayerClipboardPayload.h"
#include "ui/BackgroundRunner.h"
#include "ui/Binding.h"

namespace pictova {

// The editor of one document window, without widgets: the window's editing
// state, and the only writer of its document. Every edit goes through the
// displayed-project setter; every change of the document, whoever made it,
// then runs one synchronous pipeline: undo record, recovery schedule,
// selection and isolation pruning, gradient-editing check. Views read
// state() and call the operations; changed() follows every change.
class EditorView : public QObject {
  Q_OBJECT

 public:
  using DocumentLocation = std::function<std::optional<std::filesystem::path>()>;

  // What the application's document system tells the editor beyond the
  // document itself.
  struct DocumentSystem {
    // Whether a document with a file differs from the file; without it such
    // a document counts as saved and keeps no recovery snapshot.
    std::function<bool()> hasUnsavedChanges;
    // Opens the recovered unsaved changes of a file in that file's window;
    // without it they are recovered into this window.
    std::function<void(const ProjectRecoverySnapshot&)> openRecoveredFile;
  };

  struct Environment {
    ProjectRecoveryController::Environment recovery =
        ProjectRecoveryController::Environment::system();
    // The column widths all windows share; none: those of the application's settings.
    std::shared_ptr<EditorColumnWidths> widths;
    // The timers of the window's transient pieces (the export toast).
    OneShotTimerFactory timers = makeQtOneShotTimer;
    // Where imported artwork files are read.
    BackgroundRunner runInBackground = runOnThreadPool;
  };

  // `document` reads and writes the window's project; the owner calls
  // documentMayHaveChanged() whenever the project or its location changed.
  EditorView(Binding<IconProject> document, DocumentLocation documentURL, Environment environment,
             QObject* parent = nullptr);
  // In the user's recovery folder and settings.
  EditorView(Binding<IconProject> document, DocumentLocation documentURL);
  ~EditorView() override;

  const EditorState& state() const { return state_; }
  ProjectUndoController& undoController() { return *undo_; }
  ProjectRecoveryController& recoveryController() { return *recovery_; }
  const Environment& environment() const { return environment_; }

  // Lifecycle of the window.
  void handleAppear();
  // Leaving the active state (another window, a dialog, another program)
  // closes an open gesture and writes the pending snapshot.
  void handleScenePhaseChange(bool active);
  // The user closed the window (after Save or Don't Save): its steps write
  // nothing any more and its snapshot goes. A window destroyed without this
  // (quit, logout) leaves its snapshot to be recovered.
  void handleDisappear();

  // The document.
  IconProject document() const { return document_.get(); }
  // The document's project named after its file, so an export's folder
  // takes the file's name.
  IconProject projectForExport() const;
  bool isUntitled() const { return !documentURL_(); }
  void documentMayHaveChanged();
  void setDocumentSystem(DocumentSystem system);
  // The whole document (base design and every variant), written through the pipeline.
  Binding<IconProject> documentBinding();

  // The project the views show and edit: the base design, or the variant of
  // the preview target, appearance and pixel size.
  IconProject displayedProject() const;
  void setDisplayedProject(const IconProject& project);
  Binding<IconProject> displayedProjectBinding();
  // The platform shown, iOS while the base design is; setting it leaves the base design.
  Binding<PreviewPlatform> previewPlatformBinding();
  void setPreviewTarget(const EditorPreviewTarget& target);
  void setAppearance(IconAppearance appearance);
  void setVariantPixelSize(std::optional<std::int64_t> pixelSize);

  // Selection and isolation.
  void setSelection(std::set<Uuid> layerIDs, std::optional<Uuid> primary);
  void setIsolation(std::set<Uuid> layerIDs);
  Binding<std::set<Uuid>> selectionBinding();
  Binding<std::optional<Uuid>> primarySelectionBinding();
  Binding<std::set<Uuid>> isolationBinding();

  // Editing operations. A layer beyond the design's limits is refused.
  void addLayer(LayerKind kind);
  // Removes `layerIDs` from `project` (the displayed project as the caller
  // read it) and keeps the rest of the selection, the topmost one primary.
  void removeLayers(IconProject project, const std::set<Uuid>& layerIDs);
  // Writes `layers` into `project` and selects `next` alone.
  void applyLayerRemoval(IconProject project, SharedList<IconLayer> layers,
                         std::optional<Uuid> next);
  // The layers a command on the selection acts on: the selected layers, else
  // the primary layer alone, else none.
  std::set<Uuid> targetedLayerIDs() const;
  // Removes the selected unlocked layers: with fewer than two selected, the
  // primary layer, and the layer above it becomes the selection.
  void deleteSelection();
  // Moves the selected unlocked layers by `step` artboard units.
  void nudgeSelection(LayerNudgeDirection direction, double step);
  // Ends gradient editing, or else clears the selection.
  void handleEscape();
  // The layer clipboard. The selected layers (bottom first) with their groups.
  std::optional<LayerClipboardPayload> selectionClipboardPayload() const;
  // Appends fresh copies of `layers`, moved by (dx, dy), on top and selects
  // them. Copies that would take the design past its layer or text limits
  // are refused whole, setting addLayersError; false then.
  bool insertCopies(const SharedList<IconLayer>& layers, const SharedList<LayerGroup>& groups,
                    double dx, double dy);
  // Each reports whether it did anything.
  bool copyLayers();
  // Copies, then removes the copied layers that are not locked.
  bool cutLayers();
  bool pasteLayers();
  bool duplicateLayers();
  // Artwork import: reads the files one after another away from the UI
  // thread and puts an image layer for each image into the displayed project
  // as it is when the last read ends, at `index` (clamped) or on top, and
  // selects them. A file that is not an image sets importError; the layers
  // beyond the design's limits are left out and refused.
  void importArtwork(std::vector<QUrl> urls, std::optional<std::ptrdiff_t> index = std::nullopt);
  void dismissImportError();
  // Whether `added` may join the `besides` layers of the displayed design
  // within its layer and text limits; when not, refuses them.
  bool admitsLayers(const SharedList<IconLayer>& added, std::size_t besides);
  // Tells why layers were not added: sets addLayersError.
  void refuseAddingLayers();
  void dismissAddLayersError();
  // Project colours. The window's colour library panel, once it has one.
  void setColorLibrary(ColorLibraryLink link) { colorLibrary_ = std::move(link); }
  // The open library's working colours, else the project palette's.
  std::vector<ProjectColorSwatch> projectColorSwatches() const;
  // Keeps the colour (clamped to 0…1) in the project palette, or in the open
  // library, and shows the library.
  void addCurrentColor(const RGBAColor& color);
  void showColorLibrary();
  // The colour library's write-back: always into the base project.
  void storeColorLibrary(const ProjectColorPalette& palette, std::vector<ProjectColorMap> maps,
                         const std::vector<IconGradient>& gradients);
  // Runs `edit`, whose writes become one undo step.
  void performAsOneStep(const std::function<void()>& edit);

  // Undo and gestures.
  void undo();
  void redo();
  InteractionBracket beginCanvasInteraction();
  void endCanvasInteraction();

  // The column dividers moved by `delta` points.
  void resizeSidebar(double delta);
  void resizeInspector(double delta);
  // The export finished: the toast shows `text` for a while.
  void showExportToast(const std::string& text);
  void dismissExportToast();

  // Gradient editing, zoom, panels, selection commands.
  std::optional<Uuid> gradientEditingTarget() const;
  void toggleGradientEditing();
  void syncGradientEditing();
  void zoomIn();
  void zoomOut();
  // The canvas zoom; writes are held within its limits.
  Binding<double> zoomBinding();
  void fitCanvas();
  void selectAllLayers();
  void deselectAllLayers();
  void toggleProjectFlag(bool IconProject::*flag);
  void toggleStateFlag(bool EditorState::*flag);

  // The crash-recovery prompt. An untitled empty window is offered the newest
  // snapshot any other window left; a document with a file, its own file's.
  void lookUpRecoveryCandidate();
  void recoverFromSnapshot();
  // Puts the snapshot's project into the document (no undo step); the
  // snapshot stays on disk until this window's own has replaced it, and no
  // further snapshot is offered here.
  void takeOverSnapshot(const ProjectRecoverySnapshot& snapshot);
  void discardRecovery();
  void postponeRecovery();

  // A fresh value for the window's menus; its actions act on the live editor.
  EditorCommandActions commandActions();

 signals:
  // Once after every change of the document (the pipeline has run) and
  // after every change of the editing state.
  void changed();
  // Fit was asked for: the canvas shows the whole artboard again.
  void canvasFitted();

 private:
  friend class InteractionBracket;

  // Writes the base project unless it is unchanged or holds a non-finite number.
  void writeDocument(const IconProject& project);
  void documentDidChange(const IconProject& before, const IconProject& after);
  void returnToBaseDesignWhenNotExported(const IconProject& project);
  void pruneSelection(const IconProject& displayed);
  void endCanvasInteraction(std::uint64_t interaction);
  void changeState(const std::function<void(EditorState&)>& edit);
  // The document as the recovery snapshot sees it.
  ProjectRecoveryController::Document recoveryDocument() const;
  void takeWidths();
  // The base project's palette, or the empty "Brand Colors".
  ProjectColorPalette projectPalette() const;
  struct ArtworkImportRun;
  void importNextArtwork(std::shared_ptr<ArtworkImportRun> run);
  void failArtworkImport(const std::string& fileName);
  void finishArtworkImport(const ArtworkImportRun& run);

  Binding<IconProject> document_;
  DocumentLocation documentURL_;
  Environment environment_;
  EditorState state_;
  std::unique_ptr<ProjectUndoController> undo_;
  std::unique_ptr<ProjectRecoveryController> recovery_;
  ColorLibraryLink colorLibrary_;
  DocumentSystem documentSystem_;
  IconProject lastProject_;
  ProjectRecoveryController::Document lastRecoveryDocument_;
  bool tookOverSnapshot_ = false;
  std::uint64_t openInteraction_ = 0;  // 0: no gesture open
  std::uint64_t interactionCount_ = 0;
};

}  // namespace pictova
