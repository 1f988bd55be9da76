#include "app/FocusedTextField.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace pictova {

namespace {

template <class Field>
bool run(Field* field, TextCommand command) {
  switch (command) {
    case TextCommand::cut:
      field->cut();
      break;
    case TextCommand::copy:
      field->copy();
      break;
    case TextCommand::paste:
      field->paste();
      break;
    case TextCommand::selectAll:
      field->selectAll();
      break;
  }
  return true;
}

bool run(QLabel* label, TextCommand command) {
  switch (command) {
    case TextCommand::copy:
      if (label->hasSelectedText()) QApplication::clipboard()->setText(label->selectedText());
      return true;
    case TextCommand::selectAll:
      label->setSelection(0, int(label->text().size()));
      return true;
    default:
      return false;  // read-only
  }
}

// The line edit inside a spin box or an editable combo box, which keep the
// focus themselves.
QWidget* innerField(QWidget* focus) {
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus))
    return spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->isEditable())
    return combo->lineEdit();
  return focus;
}

}  // namespace

bool FocusedTextField::tryPerform(TextCommand command) {
  QWidget* focus = window_ ? innerField(window_->focusWidget()) : nullptr;
  if (!focus) return false;
  if (auto* line = qobject_cast<QLineEdit*>(focus)) return run(line, command);
  if (auto* text = qobject_cast<QTextEdit*>(focus)) return run(text, command);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) return run(plain, command);
  if (auto* label = qobject_cast<QLabel*>(focus);
      label && (label->textInteractionFlags() & Qt::TextSelectableByMouse))
    return run(label, command);
  return false;
}

}  // namespace pictova
