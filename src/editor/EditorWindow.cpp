#include "editor/EditorWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QTimer>
#include <QUuid>
#include <QVBoxLayout>
#include <utility>

#include "canvas/CanvasWorkspace.h"
#include "colorlibrary/ColorLibrarySheet.h"
#include "colors/ProjectColorEnvironment.h"
#include "editor/AddLayersAlert.h"
#include "editor/ArtworkImportDialogs.h"
#include "editor/ColumnPlaceholder.h"
#include "editor/EditorKeyHandler.h"
#include "editor/EditorToolbar.h"
#include "editor/ExportToast.h"
#include "editor/InteractionBracket.h"
#include "editor/LayerBinding.h"
#include "editor/RecoveryPrompt.h"
#include "editor/TypingUndoGroup.h"
#include "export-ui/ExportSheet.h"
#include "inspector/AppearanceSection.h"
#include "inspector/EffectsSection.h"
#include "inspector/InspectorView.h"
#include "layers/FileDropTarget.h"
#include "layers/LayerSidebar.h"
#include "model/LocalizedText.h"
#include "render/FreedMemory.h"
#include "render/IconPreviewRenderQueue.h"
#include "ui/DeleteChildWidgets.h"
#include "ui/StableSplitDivider.h"

namespace pictova {

namespace {

// Dropped files go to the artwork import, at `index` of the layers or on top.
void importDroppedFiles(EditorView& editor, const std::vector<DroppedFile>& files,
                        std::optional<std::ptrdiff_t> index) {
  std::vector<QUrl> urls;
  for (const auto& file : files)
    urls.push_back(QUrl::fromLocalFile(QString::fromStdString(file.path.string())));
  editor.importArtwork(std::move(urls), index);
}

}  // namespace

EditorWindow::EditorWindow(Binding<IconProject> document, EditorView::DocumentLocation documentURL,
                           EditorView::Environment environment, QWidget* parent)
    : QWidget(parent),
      colorLibrary_(new ColorLibraryWindowController(
          this, ColorLibrarySheet::contentFactory(ColorLibrarySheet::desktopServices()), this)),
      editor_(new EditorView(document, std::move(documentURL), std::move(environment), this)),
      toolbar_(new EditorToolbar(*editor_)),
      sidebar_(makeSidebar()),
      sidebarDivider_(
          new StableSplitDivider([this](double delta) { editor_->resizeSidebar(delta); })),
      canvas_(makeCanvas()),
      previewStrip_(makePreviewStrip()),
      inspectorDivider_(
          new StableSplitDivider([this](double delta) { editor_->resizeInspector(delta); })),
      inspector_(makeInspector(document)) {
  auto* canvasColumn = new QVBoxLayout;
  canvasColumn->setSpacing(0);
  canvasColumn->addWidget(canvas_, 1);
  canvasColumn->addWidget(previewStrip_);
  canvas_->setMinimumWidth(canvasMinimumWidth);
  // Files dropped anywhere on the column go on top of the stack.
  for (QWidget* part : {static_cast<QWidget*>(canvas_), static_cast<QWidget*>(previewStrip_)})
    new FileDropTarget(part, {.drop =
                                  [this](std::vector<DroppedFile> files) {
                                    importDroppedFiles(*editor_, files, std::nullopt);
                                    return true;
                                  },
                              .targeted = {}});

  auto* row = new QHBoxLayout;
  row->setSpacing(0);
  row->addWidget(sidebar_);
  row->addWidget(sidebarDivider_);
  row->addLayout(canvasColumn, 1);
  row->addWidget(inspectorDivider_);
  row->addWidget(inspector_);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(toolbar_);
  layout->addLayout(row, 1);

  toast_ = new ExportToast(editor_->environment().timers, this);
  connect(toast_, &ExportToast::dismissed, editor_, &EditorView::dismissExportToast);

  new EditorKeyHandler(this, {[this] { editor_->deleteSelection(); },
                              [this](LayerNudgeDirection direction, double step) {
                                editor_->nudgeSelection(direction, step);
                              },
                              [this] { editor_->handleEscape(); }});

  new TypingUndoGroup(*this, *editor_);
  new ArtworkImportDialogs(this, *editor_);
  new AddLayersAlert(this, *editor_);
  ProjectColorEnvironment::install(this)->setActions(
      {[this](const RGBAColor& color) { editor_->addCurrentColor(color); },
       [this] { editor_->showColorLibrary(); }});
  connectColorLibrary();

  connect(editor_, &EditorView::changed, this, &EditorWindow::editorChanged);
  connect(editor_, &EditorView::canvasFitted, canvas_, &CanvasWorkspace::centreArtboard);
  // A quit that closes no window still keeps the latest edits.
  connect(qApp, &QCoreApplication::aboutToQuit, editor_,
          [this] { editor_->handleScenePhaseChange(false); });
  editorChanged();
}

// The library's last edits reach the document now, while the editor is
// still there, never later.
EditorWindow::~EditorWindow() {
  colorLibrary_->closeNow();
  // The views read the editor through their bindings as they go (a hidden
  // strip looks at the preview target): they go first, while the editor and
  // this window are still whole.
  deleteChildWidgets(*this);
  // The queue's pictures kept for this window's next edits go too; the
  // queue gives their pages back once idle.
  IconPreviewRenderQueue::shared().forgetKeptDrawings();
  // Once the editor and its undo history are gone too, their memory goes back.
  QTimer::singleShot(0, qApp, &returnFreedMemory);
}

void EditorWindow::connectColorLibrary() {
  ColorLibraryLink link;
  link.addColorToOpenSession = [this](const RGBAColor& color) {
    return colorLibrary_->addColorToOpenSession(color);
  };
  link.show = [this](const std::string& name, const std::vector<ProjectColorSwatch>& colors,
                     const std::vector<ProjectColorMap>& maps,
                     const std::vector<IconGradient>& gradients,
                     ColorLibraryLink::WriteBack writeBack) {
    colorLibrary_->show(
        {name, colors}, maps, gradients,
        [writeBack](const ProjectColorPalette& palette, std::vector<ProjectColorMap> maps,
                    std::vector<IconGradient> gradients) {
          writeBack(palette, std::move(maps), gradients);
        });
  };
  link.liveColors = [this] { return colorLibrary_->liveColors(); };
  editor_->setColorLibrary(std::move(link));
  // Pickers in the window offer the library's live colours while it is open.
  connect(colorLibrary_, &ColorLibraryWindowController::liveColorsChanged, this, [this] {
    ProjectColorEnvironment::find(this)->setColors(editor_->projectColorSwatches());
  });
}

LayerSidebar* EditorWindow::makeSidebar() {
  LayerSidebar::Inputs inputs;
  inputs.project = editor_->displayedProjectBinding();
  inputs.selection = {
      [this] {
        return LayerSelection{editor_->state().selectedLayerIDs, editor_->state().selectedLayerID};
      },
      [this](const LayerSelection& selection) {
        editor_->setSelection(selection.ids, selection.primary);
      }};
  inputs.isolatedLayerIDs = editor_->isolationBinding();
  // One sidebar operation is one undo step; the selection and isolation it
  // asks for are set after the write, so the pipeline's pruning sees the new
  // layers.
  inputs.applyEdit = [this](const LayerEdit& edit) {
    if (edit.beyondLimits) return editor_->refuseAddingLayers();
    editor_->performAsOneStep([&] {
      if (edit.project) editor_->setDisplayedProject(*edit.project);
    });
    if (edit.selection) editor_->setSelection(edit.selection->ids, edit.selection->primary);
    if (edit.isolation) editor_->setIsolation(*edit.isolation);
  };
  inputs.addLayer = [this](LayerKind kind) { editor_->addLayer(kind); };
  inputs.importArtwork = [this] { editor_->commandActions().importArtwork(); };
  inputs.importFiles = [this](std::vector<DroppedFile> files, std::size_t index) {
    importDroppedFiles(*editor_, files, static_cast<std::ptrdiff_t>(index));
  };
  inputs.windowID = QUuid::createUuid().toString(QUuid::WithoutBraces);
  return new LayerSidebar(std::move(inputs));
}

CanvasWorkspace* EditorWindow::makeCanvas() {
  auto* canvas = new CanvasWorkspace(
      {editor_->displayedProjectBinding(), editor_->selectionBinding(),
       editor_->primarySelectionBinding(),
       [this](const SharedList<IconLayer>& layers, std::size_t besides) {
         return editor_->admitsLayers(layers, besides);
       },
       [this](const std::set<Uuid>& layers, const std::optional<Uuid>& primary) {
         editor_->setSelection(layers, primary);
       }},
      editor_->previewPlatformBinding(), editor_->zoomBinding());
  // One gesture on the artboard is one undo step. Its frames are the
  // canvas's alone: the inspector, which builds its page anew for another
  // layer, waits for the gesture's end, as the gesture's moves do.
  auto bracket = std::make_shared<InteractionBracket>();
  canvas->setInteractionCallbacks(
      [this, bracket] {
        if (!bracket->isOpen()) *bracket = editor_->beginCanvasInteraction();
      },
      [this, bracket] {
        bracket->end();
        if (std::exchange(inspectorDue_, false) && editor_->state().showInspector)
          inspector_->refresh();
      });
  return canvas;
}

PreviewStrip* EditorWindow::makePreviewStrip() {
  // The strip previews and edits the whole document, never the displayed design.
  PreviewStripModel::Bindings bindings{
      editor_->documentBinding(),
      {[this] { return editor_->state().previewTarget; },
       [this](const EditorPreviewTarget& target) { editor_->setPreviewTarget(target); }},
      {[this] { return editor_->state().appearance; },
       [this](const IconAppearance& appearance) { editor_->setAppearance(appearance); }},
      {[this] { return editor_->state().variantPixelSize; },
       [this](const std::optional<std::int64_t>& size) { editor_->setVariantPixelSize(size); }}};
  return new PreviewStrip(std::move(bindings), editor_->environment().timers);
}

InspectorView* EditorWindow::makeInspector(Binding<IconProject> document) {
  InspectorInputs inputs;
  inputs.project = editor_->displayedProjectBinding();
  inputs.selection = editor_->primarySelectionBinding();
  inputs.selectedLayerIDs = editor_->selectionBinding();
  // The library lists live in the document's own project, whatever the
  // preview target shows.
  const Binding<IconProject> ownProject{document.get,
                                        [this, set = document.set](const IconProject& project) {
                                          set(project);
                                          editor_->documentMayHaveChanged();
                                        }};
  // While the colour library is open, gradient designers edit its list.
  inputs.globalGradients =
      colorLibrary_->libraryGradients(ownProject.member(&IconProject::globalGradients));
  inputs.layerStyles = ownProject.member(&IconProject::layerStyles);
  inputs.layerBinding = [this](const Uuid& id) {
    return layerBinding(editor_->displayedProjectBinding(), id);
  };
  // A slider drag is one undo step.
  auto drag = std::make_shared<InteractionBracket>();
  inputs.sliderInteraction = {[this, drag] { *drag = editor_->beginCanvasInteraction(); },
                              [drag] { drag->end(); }};
  inputs.appearanceSection = appearanceSection;
  inputs.effectsSection = effectsSection;
  return new InspectorView(std::move(inputs));
}

QWidget* EditorWindow::sidebar() const { return sidebar_; }
QWidget* EditorWindow::inspector() const { return inspector_; }

void EditorWindow::editorChanged() {
  const EditorState& state = editor_->state();
  // The sidebar comes back as new: without the search and filter it had.
  if (!state.showSidebar && sidebar_->isVisibleTo(this)) sidebar_->clearFilters();
  sidebar_->setVisible(state.showSidebar);
  sidebarDivider_->setVisible(state.showSidebar);
  sidebar_->setFixedWidth(static_cast<int>(state.sidebarWidth));
  sidebar_->refresh();
  inspector_->setVisible(state.showInspector);
  inspectorDivider_->setVisible(state.showInspector);
  inspector_->setFixedWidth(static_cast<int>(state.inspectorWidth));
  if (state.showInspector) {
    if (canvas_->gestureUnderway())
      inspectorDue_ = true;
    else
      inspector_->refresh();
  }
  previewStrip_->setVisible(state.showPreviews);
  previewStrip_->refresh();
  previewStrip_->model().setEditing(state.selectedLayerID);
  updateMinimumSize();

  if (canvas_->isolatedLayerIDs() != state.isolatedLayerIDs)
    canvas_->setIsolatedLayerIDs(state.isolatedLayerIDs);
  if (canvas_->isBaseDesign() != state.previewTarget.isBaseDesign())
    canvas_->setBaseDesign(state.previewTarget.isBaseDesign());
  canvas_->setGradientEditingLayerID(state.gradientEditingLayerID);
  canvas_->refresh();
  ProjectColorEnvironment::find(this)->setColors(editor_->projectColorSwatches());
  if (state.exportToast) toast_->present(QString::fromStdString(*state.exportToast));
  if (state.showingExporter && !exportSheet_) presentExportSheet();
  if (exportSheet_) exportSheet_->refresh();
  showRecoveryPromptWhenOffered();
  emit commandActionsChanged();
}

void EditorWindow::setMinimumSizeLimits(QSize floor, QSize ceiling) {
  minimumFloor_ = floor;
  minimumCeiling_ = ceiling;
  updateMinimumSize();
}

// An explicit minimum, because the layout's own would lose to the floor.
void EditorWindow::updateMinimumSize() {
  setMinimumSize(layout()->minimumSize().expandedTo(minimumFloor_).boundedTo(minimumCeiling_));
}

void EditorWindow::showRecoveryPromptWhenOffered() {
  if (!editor_->state().recoveryCandidate || (prompt_ && prompt_->isOpen())) return;
  prompt_ = std::make_unique<RecoveryPrompt>(this, [this](RecoveryPrompt::Answer answer) {
    switch (answer) {
      case RecoveryPrompt::Answer::recover:
        return editor_->recoverFromSnapshot();
      case RecoveryPrompt::Answer::discard:
        return editor_->discardRecovery();
      case RecoveryPrompt::Answer::notNow:
        return editor_->postponeRecovery();
    }
  });
  prompt_->open();
}

void EditorWindow::presentExportSheet() {
  ExportSheet::Inputs inputs;
  inputs.project = [this] { return editor_->projectForExport(); };
  inputs.completion = [this](const std::string& text) { editor_->showExportToast(text); };
  exportSheet_ = new ExportSheet(std::move(inputs), this);
  connect(exportSheet_, &QDialog::finished, this, [this] {
    exportSheet_->deleteLater();
    exportSheet_ = nullptr;
    if (editor_->state().showingExporter) editor_->toggleStateFlag(&EditorState::showingExporter);
  });
  exportSheet_->open();
}

bool EditorWindow::stopExportBeforeClosing() {
  if (exportSheet_ && !exportSheet_->stopExportBeforeClosing()) return false;
  // The library's last edits reach the document before it is saved or dropped.
  colorLibrary_->closeNow();
  return true;
}

void EditorWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (appeared_) return;
  appeared_ = true;
  editor_->handleAppear();
}

void EditorWindow::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && appeared_)
    editor_->handleScenePhaseChange(isActiveWindow());
}

}  // namespace pictova
