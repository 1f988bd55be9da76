#include "app/DocumentWindow.h"

#include <QCloseEvent>
#include <QMenuBar>

#include "app/ApplicationIcon.h"
#include "app/ApplicationMenuBar.h"
#include "app/DocumentController.h"
#include "app/OpenDocument.h"
#include "app/PlaceholderEditor.h"
#include "app/QtText.h"
#include "app/ScreenBounds.h"

namespace pictova {

DocumentWindow::DocumentWindow(std::unique_ptr<OpenDocument> document,
                               DocumentController& controller, const ShellCommands& shell)
    : document_(std::move(document)), controller_(controller) {
  setAttribute(Qt::WA_DeleteOnClose);
  editor_ = new PlaceholderEditor(*document_, this);
  editor_->setMinimumSize(minimumEditorSize);
  setCentralWidget(editor_);

  WindowCommands commands;
  commands.save = [this] { controller_.save(*this); };
  commands.saveAs = [this] { controller_.saveAs(*this); };
  commands.revert = [this] { controller_.revert(*this); };
  commands.canRevert = [this] { return document_->location() && document_->isDirty(); };
  commands.editorActions = [this] { return OptionalEditorActions(editor_->commandActions()); };
  menus_ = new ApplicationMenuBar(this, shell, std::move(commands));

  connect(editor_, &PlaceholderEditor::commandActionsChanged, menus_, &ApplicationMenuBar::refresh);
  connect(document_.get(), &OpenDocument::changed, this, &DocumentWindow::updateTitle);
  connect(document_.get(), &OpenDocument::changed, menus_, &ApplicationMenuBar::refresh);
  updateTitle();
  setWindowIcon(applicationIcon());
  // On a small screen the window and the editor's minimum shrink to fit it.
  centralWidget()->setMinimumSize(boundedToScreen(this, centralWidget()->minimumSize(),
                                                  QSize(0, menuBar()->sizeHint().height())));
  resize(boundedToScreen(this, defaultSize));
}

DocumentWindow::~DocumentWindow() = default;

void DocumentWindow::updateTitle() {
  // "[*]" shows the modified mark while the document is dirty.
  setWindowTitle(toQString(document_->displayName()) + QStringLiteral("[*]"));
  setWindowModified(document_->isDirty());
}

void DocumentWindow::closeEvent(QCloseEvent* event) {
  if (controller_.windowWillClose(*this))
    event->accept();
  else
    event->ignore();
}

}  // namespace pictova
