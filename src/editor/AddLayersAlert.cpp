/*
 * Opens a warning box when a change of the editor leaves an error text in its state, and has the
 * editor dismiss that error once the box is finished.
 */
#include "editor/AddLayersAlert.h"

#include <QMessageBox>

#include "editor/EditorView.h"
#include "model/LocalizedText.h"

namespace pictova {

AddLayersAlert::AddLayersAlert(QWidget* window, EditorView& editor)
    : QObject(window), window_(window), editor_(editor) {
  connect(&editor_, &EditorView::changed, this, &AddLayersAlert::editorChanged);
}

void AddLayersAlert::editorChanged() {
  const auto& error = editor_.state().addLayersError;
  // Changes keep arriving while the box is open and must not stack a second one. box_ becomes null
  // when the closed box is deleted, so a later error can open a new box.
  if (!error || box_) return;
  box_ = new QMessageBox(QMessageBox::Warning,
                         QString::fromStdString(localizedText("Couldn’t add layers")),
                         QString::fromStdString(*error), QMessageBox::Ok, window_);
  box_->setAttribute(Qt::WA_DeleteOnClose);
  box_->setWindowModality(Qt::WindowModal);
  connect(box_, &QDialog::finished, &editor_, [this] { editor_.dismissAddLayersError(); });
  box_->open();
}

}  // namespace pictova
