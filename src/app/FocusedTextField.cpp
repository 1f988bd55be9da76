/*
 * Finds the text widget with focus in one window and runs an edit command on it, trying each
 * supported widget type in turn. A false result lets the caller use the command elsewhere, as
 * perform() does with layers.
 */
#include "app/FocusedTextField.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "ui/TextInputFocus.h"

namespace pictova {

namespace {

// Serves three widget classes that share these method names but no base class declaring them. True
// is returned even when nothing changed, as for Cut without a selection.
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

bool run(QLabel* label, TextCommand command) {
  switch (command) {
    case TextCommand::copy:
      // Without a selection the clipboard keeps its contents, yet the command counts as handled.
      if (label->hasSelectedText()) QApplication::clipboard()->setText(label->selectedText());
      return true;
    case TextCommand::selectAll:
      label->setSelection(0, int(label->text().size()));
      return true;
    default:
      return false;  // read-only
  }
}

}  // namespace

bool FocusedTextField::isTextField(QWidget* widget) { return isTextInput(widget); }

bool FocusedTextField::tryPerform(TextCommand command) {
  // This is the window's own focus widget, remembered even while another window is active.
  QWidget* focus = window_ ? innerTextField(window_->focusWidget()) : nullptr;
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
