#include "editor/TypingUndoGroup.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include "editor/EditorView.h"
#include "ui/TextInputFocus.h"

namespace pictova {

TypingUndoGroup::TypingUndoGroup(QWidget& window, EditorView& editor)
    : QObject(&window), window_(window), editor_(editor) {
  connect(qApp, &QApplication::focusChanged, this,
          [this](QWidget*, QWidget* now) { focusChanged(now); });
}

void TypingUndoGroup::focusChanged(QWidget* now) {
  step_.end();
  if (field_) {
    field_->removeEventFilter(this);
    if (auto* line = qobject_cast<QLineEdit*>(field_.data())) line->disconnect(this);
  }
  field_ = nullptr;
  if (!now || !window_.isAncestorOf(now) || !isTextInput(now)) return;
  field_ = innerTextField(now);
  field_->installEventFilter(this);
  // Return commits the field: its step closes after the commit's write.
  if (auto* line = qobject_cast<QLineEdit*>(field_.data()))
    connect(line, &QLineEdit::editingFinished, this, [this] { step_.end(); });
}

bool TypingUndoGroup::eventFilter(QObject* watched, QEvent* event) {
  // Opened before the field reads the key, so the key's own write is in it.
  if (watched == field_ && event->type() == QEvent::KeyPress && !step_.isOpen())
    step_ = editor_.beginCanvasInteraction();
  return false;
}

}  // namespace pictova
