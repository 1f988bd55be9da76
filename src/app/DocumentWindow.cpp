#include "app/DocumentWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>

#include "app/ApplicationIcon.h"
#include "app/ApplicationMenuBar.h"
#include "app/DarkAppearance.h"
#include "app/DocumentController.h"
#include "app/OpenDocument.h"
#include "app/QtText.h"
#include "app/ScreenBounds.h"
#include "editor/EditorWindow.h"
#include "gradients/GradientDesignerWindow.h"
#include "ui/WindowFrameAutosaver.h"

namespace pictova {

DocumentWindow::DocumentWindow(std::unique_ptr<OpenDocument> document,
                               DocumentController& controller, const ShellCommands& shell)
    : document_(std::move(document)), controller_(controller) {
  setAttribute(Qt::WA_DeleteOnClose);
  editor_ = new EditorWindow(
      {[this] { return document_->project(); },
       [this](const IconProject& project) { document_->setProject(project); }},
      [this] { return document_->location(); }, EditorView::Environment(), this);
  // Unsaved changes of a file are kept for recovery too; recovered changes
  // of another file open in that file's window.
  editor_->editor().setDocumentSystem({[this] { return document_->isDirty(); },
                                       [this](const ProjectRecoverySnapshot& snapshot) {
                                         controller_.openRecovered(*this, snapshot);
                                       }});
  useDarkAppearance(editor_);
  setCentralWidget(editor_);

  WindowCommands commands;
  commands.save = [this] { controller_.save(*this); };
  commands.saveAs = [this] { controller_.saveAs(*this); };
  commands.revert = [this] { controller_.revert(*this); };
  commands.canRevert = [this] { return document_->location() && document_->isDirty(); };
  commands.editorActions = [this] {
    return editor_ ? OptionalEditorActions(editor_->commandActions()) : OptionalEditorActions();
  };
  menus_ = new ApplicationMenuBar(this, shell, std::move(commands));

  // The editor's pipeline runs first, so the menus see its new state.
  connect(document_.get(), &OpenDocument::changed, editor_,
          [this] { editor_->editor().documentMayHaveChanged(); });
  connect(editor_, &EditorWindow::commandActionsChanged, menus_, &ApplicationMenuBar::refresh);
  connect(document_.get(), &OpenDocument::changed, this, &DocumentWindow::updateTitle);
  connect(document_.get(), &OpenDocument::changed, menus_, &ApplicationMenuBar::refresh);
  updateTitle();
  setWindowIcon(applicationIcon());
  // On a small screen the window and the editor's minimum shrink to fit it.
  editor_->setMinimumSizeLimits(
      minimumEditorSize, boundedToScreen(this, QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX),
                                         QSize(0, menuBar()->sizeHint().height())));
  resize(boundedToScreen(this, defaultSize));
  // Every editor window opens where the last one was moved or resized to.
  new WindowFrameAutosaver(this, QStringLiteral("PictovaMainDocumentWindow"));
}

DocumentWindow::~DocumentWindow() {
  // The editor's views read the document until they are gone (closing the
  // window hides them, and a hidden view lets its work go): they go first.
  delete editor_;
  editor_ = nullptr;
}

void DocumentWindow::updateTitle() {
  // "[*]" shows the modified mark while the document is dirty.
  setWindowTitle(toQString(document_->displayName()) + QStringLiteral("[*]"));
  setWindowModified(document_->isDirty());
}

void DocumentWindow::closeGradientDesigners() {
  for (auto* designer : findChildren<GradientDesignerWindow*>())
    if (designer->isVisible()) designer->close();
}

bool DocumentWindow::event(QEvent* event) {
  // A dialog over the window (the export sheet among them) blocks its menu
  // bar: the dialog takes the Quit key along, so quitting still asks every
  // window, and stops a running export, instead of doing nothing.
  if (event->type() == QEvent::WindowBlocked) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal && modal->parentWidget() && modal->parentWidget()->window() == this)
      modal->addAction(menus_->action(ShellMenuCommand::quit));
  }
  return QMainWindow::event(event);
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
  if (!editor_) return;  // being destroyed
  // A running export is stopped first (its work folder removed), or the
  // window stays open.
  if (!editor_->stopExportBeforeClosing()) {
    event->ignore();
    return;
  }
  if (controller_.windowWillClose(*this)) {
    // Closed by the user, after Save or Don't Save: the snapshot goes.
    editor_->editor().handleDisappear();
    event->accept();
  } else {
    event->ignore();
  }
}

}  // namespace pictova
