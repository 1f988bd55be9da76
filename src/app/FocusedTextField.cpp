#include "app/FocusedTextField.h"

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
    case TextCommand::undo:
      field->undo();
      break;
    case TextCommand::redo:
      field->redo();
      break;
  }
  return true;
}

}  // namespace

bool FocusedTextField::isTextField(const QWidget* widget) {
  return qobject_cast<const QLineEdit*>(widget) || qobject_cast<const QTextEdit*>(widget) ||
         qobject_cast<const QPlainTextEdit*>(widget);
}

bool FocusedTextField::tryPerform(TextCommand command) {
  QWidget* focus = window_ ? window_->focusWidget() : nullptr;
  if (!focus) return false;
  if (auto* line = qobject_cast<QLineEdit*>(focus)) return run(line, command);
  if (auto* text = qobject_cast<QTextEdit*>(focus)) return run(text, command);
  if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) return run(plain, command);
  return false;
}

}  // namespace pictova
