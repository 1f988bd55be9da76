/*
 * Finds the text field behind a focused widget and classifies it by casting to Qt's text classes.
 */
#include "ui/TextInputFocus.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace pictova {

QWidget* innerTextField(QWidget* focus) {
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(focus))
    return spin->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
  // A combo box that is not editable falls through and is returned itself, and isTextInput then
  // answers false for it.
  if (auto* combo = qobject_cast<QComboBox*>(focus); combo && combo->isEditable())
    return combo->lineEdit();
  return focus;
}

bool isTextInput(QWidget* widget) {
  QWidget* field = widget ? innerTextField(widget) : nullptr;
  return qobject_cast<QLineEdit*>(field) || qobject_cast<QTextEdit*>(field) ||
         qobject_cast<QPlainTextEdit*>(field);
}

}  // namespace pictova
