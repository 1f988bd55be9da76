#include "editor/EditorWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QUuid>
#include <QVBoxLayout>

#include "editor/ColumnPlaceholder.h"
#include "editor/DisplayedProjectView.h"
#include "editor/EditorToolbar.h"
#include "editor/ExportToast.h"
#include "editor/RecoveryPrompt.h"
#include "export-ui/ExportSheet.h"
#include "layers/LayerSidebar.h"
#include "model/LocalizedText.h"
#include "ui/StableSplitDivider.h"

namespace pictova {

EditorWindow::EditorWindow(Binding<IconProject> document, EditorView::DocumentLocation documentURL,
                           EditorView::Environment environment, QWidget* parent)
    : QWidget(parent),
      editor_(new EditorView(std::move(document), std::move(documentURL), std::move(environment),
                             this)),
      toolbar_(new EditorToolbar(*editor_)),
      sidebar_(makeSidebar()),
      sidebarDivider_(
          new StableSplitDivider([this](double delta) { editor_->resizeSidebar(delta); })),
      view_(new DisplayedProjectView),
      previewStrip_(
          new ColumnPlaceholder(localizable("Previews"), "rectangle.bottomthird.inset.filled")),
      inspectorDivider_(
          new StableSplitDivider([this](double delta) { editor_->resizeInspector(delta); })),
      inspector_(new ColumnPlaceholder(localizable("Inspector"), "slider.horizontal.3")) {
  auto* canvasColumn = new QVBoxLayout;
  canvasColumn->setSpacing(0);
  canvasColumn->addWidget(view_, 1);
  canvasColumn->addWidget(previewStrip_);
  previewStrip_->setFixedHeight(150);
  view_->setMinimumWidth(canvasMinimumWidth);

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

  connect(editor_, &EditorView::changed, this, &EditorWindow::editorChanged);
  // A quit that closes no window still keeps the latest edits.
  connect(qApp, &QCoreApplication::aboutToQuit, editor_,
          [this] { editor_->handleScenePhaseChange(false); });
  editorChanged();
}

EditorWindow::~EditorWindow() = default;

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
    editor_->performAsOneStep([&] {
      if (edit.project) editor_->setDisplayedProject(*edit.project);
    });
    if (edit.selection) editor_->setSelection(edit.selection->ids, edit.selection->primary);
    if (edit.isolation) editor_->setIsolation(*edit.isolation);
  };
  inputs.addLayer = [this](LayerKind kind) { editor_->addLayer(kind); };
  inputs.importArtwork = [this] { editor_->commandActions().importArtwork(); };
  // Dropped files become image layers once artwork import is built; until
  // then a drop adds nothing.
  inputs.importFiles = [](std::vector<DroppedFile>, std::size_t) {};
  inputs.windowID = QUuid::createUuid().toString(QUuid::WithoutBraces);
  return new LayerSidebar(std::move(inputs));
}

QWidget* EditorWindow::sidebar() const { return sidebar_; }
QWidget* EditorWindow::inspector() const { return inspector_; }
QWidget* EditorWindow::previewStrip() const { return previewStrip_; }

void EditorWindow::editorChanged() {
  const EditorState& state = editor_->state();
  sidebar_->setVisible(state.showSidebar);
  sidebarDivider_->setVisible(state.showSidebar);
  sidebar_->setFixedWidth(static_cast<int>(state.sidebarWidth));
  sidebar_->refresh();
  inspector_->setVisible(state.showInspector);
  inspectorDivider_->setVisible(state.showInspector);
  inspector_->setFixedWidth(static_cast<int>(state.inspectorWidth));
  previewStrip_->setVisible(state.showPreviews);

  IconProject displayed = editor_->displayedProject();
  if (displayed != shownProject_ || !appeared_) {
    shownProject_ = std::move(displayed);
    view_->setProject(shownProject_);
  }
  if (state.exportToast) toast_->present(QString::fromStdString(*state.exportToast));
  if (state.showingExporter && !exportSheet_) presentExportSheet();
  if (exportSheet_) exportSheet_->refresh();
  showRecoveryPromptWhenOffered();
  emit commandActionsChanged();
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
  return !exportSheet_ || exportSheet_->stopExportBeforeClosing();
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
