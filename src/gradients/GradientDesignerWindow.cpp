#include "gradients/GradientDesignerWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QSettings>
#include <QVBoxLayout>

#include "colors/ProjectColorEnvironment.h"
#include "model/LocalizedText.h"
#include "ui/WindowFrameAutosaver.h"

namespace pictova {

GradientDesignerWindow::GradientDesignerWindow(QWidget* editorWindow)
    : QWidget(editorWindow, Qt::Tool), environment_(ProjectColorEnvironment::install(this)) {
  setWindowTitle(QString::fromStdString(localizedText("Gradient Designer")));
  setMinimumSize(minimumContentSize);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);

  // While this window is active, Undo and Redo walk the designer's steps,
  // never the document's (see event()).
  undoAction_ = undoStack_.createUndoAction(this);
  undoAction_->setShortcut(QKeySequence::Undo);
  redoAction_ = undoStack_.createRedoAction(this);
  redoAction_->setShortcut(QKeySequence::Redo);
  addAction(undoAction_);
  addAction(redoAction_);

  const bool hasSavedFrame =
      QSettings().contains(WindowFrameAutosaver::settingsKey(QString::fromLatin1(frameName)));
  resize(defaultSize);
  if (!hasSavedFrame) {
    const QScreen* screen =
        editorWindow ? editorWindow->screen() : QGuiApplication::primaryScreen();
    if (screen) move(screen->availableGeometry().center() - rect().center());
  }
  new WindowFrameAutosaver(this, QString::fromLatin1(frameName));
}

void GradientDesignerWindow::setContent(QWidget* content) {
  if (content_) delete content_;
  content_ = content;
  if (content_) layout()->addWidget(content_);
}

void GradientDesignerWindow::present() {
  show();
  raise();
  activateWindow();
}

bool GradientDesignerWindow::event(QEvent* event) {
  // A tool window shares its editor window's shortcuts: the editor's Undo and
  // this window's would both claim the keys, and an ambiguous key runs
  // neither. Claimed here first, the keys come as plain presses instead.
  if (event->type() == QEvent::ShortcutOverride) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo)) {
      event->accept();
      return true;
    }
  }
  return QWidget::event(event);
}

void GradientDesignerWindow::keyPressEvent(QKeyEvent* event) {
  if (event->matches(QKeySequence::Undo))
    undoAction_->trigger();
  else if (event->matches(QKeySequence::Redo))
    redoAction_->trigger();
  else
    QWidget::keyPressEvent(event);
}

void GradientDesignerWindow::closeEvent(QCloseEvent* event) {
  event->accept();
  emit closed();
}

}  // namespace pictova
