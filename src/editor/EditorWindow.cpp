#include "editor/EditorWindow.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVBoxLayout>

#include "editor/DisplayedProjectView.h"

namespace pictova {

EditorWindow::EditorWindow(Binding<IconProject> document, EditorView::DocumentLocation documentURL,
                           EditorView::Environment environment, QWidget* parent)
    : QWidget(parent),
      editor_(new EditorView(std::move(document), std::move(documentURL), std::move(environment),
                             this)),
      view_(new DisplayedProjectView) {
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(view_);

  connect(editor_, &EditorView::changed, this, &EditorWindow::editorChanged);
  // A quit that closes no window still keeps the latest edits.
  connect(qApp, &QCoreApplication::aboutToQuit, editor_,
          [this] { editor_->handleScenePhaseChange(false); });
  shownProject_ = editor_->displayedProject();
  view_->setProject(shownProject_);
}

void EditorWindow::editorChanged() {
  IconProject displayed = editor_->displayedProject();
  if (displayed != shownProject_) {
    shownProject_ = std::move(displayed);
    view_->setProject(shownProject_);
  }
  emit commandActionsChanged();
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
