// How the editor follows its window: appearing, losing the focus, closing,
// and the offer of a snapshot left by a window that did not close.
#include "editor/EditorView.h"

namespace pictova {

void EditorView::takeWidths() {
  changeState([this](EditorState& state) {
    state.sidebarWidth = environment_.widths->sidebarWidth();
    state.inspectorWidth = environment_.widths->inspectorWidth();
  });
}

void EditorView::resizeSidebar(double delta) { environment_.widths->resizeSidebar(delta); }

void EditorView::resizeInspector(double delta) { environment_.widths->resizeInspector(delta); }

// Only the returned copy is renamed. A file called Logo.v2.json gives the name Logo.v2, since stem
// drops just the last extension; an untitled document keeps its project's name.
IconProject EditorView::projectForExport() const {
  IconProject project = document_.get();
  if (const auto location = documentURL_()) project.name = location->stem().string();
  return project;
}

void EditorView::showExportToast(const std::string& text) {
  changeState([&](EditorState& state) { state.exportToast = text; });
}

void EditorView::dismissExportToast() {
  changeState([](EditorState& state) { state.exportToast.reset(); });
}

void EditorView::handleAppear() {
  // Clamping comes first, so that takeWidths copies widths already within limits.
  environment_.widths->clampStored();
  takeWidths();
  // Undo and redo write the document directly, then report it, so their changes run through the
  // same pipeline as other edits.
  undo_->setDocument(Binding<IconProject>{[this] { return document_.get(); },
                                          [this](const IconProject& project) {
                                            document_.set(project);
                                            documentMayHaveChanged();
                                          }});
  recovery_->schedule(document_.get(), recoveryDocument());
  lookUpRecoveryCandidate();
}

void EditorView::handleScenePhaseChange(bool active) {
  if (active) return;
  // The gesture closes before the flush, so the snapshot is written with no gesture left open.
  endCanvasInteraction();
  recovery_->flush();
}

void EditorView::handleDisappear() {
  endCanvasInteraction();
  undo_->setDocument(std::nullopt);
  recovery_->discard();
}

void EditorView::lookUpRecoveryCandidate() {
  const auto file = documentURL_();
  // Recovering would replace the layers already drawn in an untitled window, so none is offered
  // there.
  if (!file && !document_.get().layers.empty()) return;
  recovery_->loadCandidate(
      [this](std::optional<ProjectRecoverySnapshot> candidate) {
        // A window that took over a snapshot meanwhile has what it needs.
        if (!candidate || tookOverSnapshot_) return;
        changeState([&](EditorState& state) { state.recoveryCandidate = std::move(candidate); });
      },
      file);
}

void EditorView::recoverFromSnapshot() {
  if (!state_.recoveryCandidate) return;
  // The candidate is moved out and cleared before either path runs, so a repeated call finds
  // nothing to recover. This bypasses changeState, hence the signal at the end.
  ProjectRecoverySnapshot snapshot = std::move(*state_.recoveryCandidate);
  state_.recoveryCandidate.reset();
  if (snapshot.documentLocation && isUntitled() && documentSystem_.openRecoveredFile)
    documentSystem_.openRecoveredFile(snapshot);
  else
    takeOverSnapshot(snapshot);
  emit changed();
}

void EditorView::takeOverSnapshot(const ProjectRecoverySnapshot& snapshot) {
  // Set before the project is applied, so a lookup that finishes later offers nothing more.
  tookOverSnapshot_ = true;
  undo_->apply(snapshot.project);
  recovery_->replaceSnapshot(snapshot.id);
}

void EditorView::discardRecovery() {
  if (!state_.recoveryCandidate) return;
  recovery_->deleteSnapshot(state_.recoveryCandidate->id);
  changeState([](EditorState& state) { state.recoveryCandidate.reset(); });
}

// Only the offer goes; unlike discardRecovery, this deletes no snapshot.
void EditorView::postponeRecovery() {
  changeState([](EditorState& state) { state.recoveryCandidate.reset(); });
}

}  // namespace pictova
