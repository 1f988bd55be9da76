// How the editor follows its window: appearing, losing the focus, closing,
// and the offer of a snapshot left by a window that did not close.
#include <QSettings>
#include <algorithm>
#include <cmath>

#include "editor/EditorView.h"

namespace pictova {

namespace {

// A stored width brought back into its range; anything that is not a finite
// number (a damaged or hand-edited setting) gives the default.
double storedWidth(QSettings& settings, const char* key, double fallback, double minimum,
                   double maximum) {
  bool isNumber = false;
  double value = settings.value(QString::fromLatin1(key), fallback).toDouble(&isNumber);
  value = isNumber && std::isfinite(value) ? std::clamp(value, minimum, maximum) : fallback;
  settings.setValue(QString::fromLatin1(key), value);
  return value;
}

}  // namespace

QSettings& EditorView::settings() {
  if (!environment_.settings) environment_.settings = std::make_shared<QSettings>();
  return *environment_.settings;
}

void EditorView::handleAppear() {
  changeState([this](EditorState& state) {
    state.sidebarWidth =
        storedWidth(settings(), sidebarWidthKey, EditorState::defaultSidebarWidth, 220, 320);
    state.inspectorWidth =
        storedWidth(settings(), inspectorWidthKey, EditorState::defaultInspectorWidth, 280, 360);
  });
  undo_->setDocument(Binding<IconProject>{[this] { return document_.get(); },
                                          [this](const IconProject& project) {
                                            document_.set(project);
                                            documentMayHaveChanged();
                                          }});
  recovery_->schedule(document_.get(), isUntitled());
  lookUpRecoveryCandidate();
}

void EditorView::handleScenePhaseChange(bool active) {
  if (active) return;
  endCanvasInteraction();
  recovery_->flush();
}

void EditorView::handleDisappear() {
  endCanvasInteraction();
  undo_->setDocument(std::nullopt);
  recovery_->discard();
}

void EditorView::lookUpRecoveryCandidate() {
  if (!isUntitled() || !document_.get().layers.empty()) return;
  recovery_->loadCandidate([this](std::optional<ProjectRecoverySnapshot> candidate) {
    if (!candidate) return;
    changeState([&](EditorState& state) { state.recoveryCandidate = std::move(candidate); });
  });
}

void EditorView::recoverFromSnapshot() {
  if (!state_.recoveryCandidate) return;
  ProjectRecoverySnapshot snapshot = std::move(*state_.recoveryCandidate);
  state_.recoveryCandidate.reset();
  undo_->apply(snapshot.project);
  recovery_->deleteSnapshot(snapshot.id);
  emit changed();
}

void EditorView::discardRecovery() {
  if (!state_.recoveryCandidate) return;
  recovery_->deleteSnapshot(state_.recoveryCandidate->id);
  changeState([](EditorState& state) { state.recoveryCandidate.reset(); });
}

void EditorView::postponeRecovery() {
  changeState([](EditorState& state) { state.recoveryCandidate.reset(); });
}

}  // namespace pictova
