#pragma once

class QWidget;

namespace pictova {

// The editable text of a focused widget: the line edit inside a spin box or
// an editable combo box (which keep the focus themselves), else the widget.
QWidget* innerTextField(QWidget* focus);

// Whether the widget is, or holds as its own field, editable text with an
// undo history of its own (a line edit, text edit, spin box or editable
// combo box). Keys typed there belong to the text, not to the editor.
bool isTextInput(QWidget* widget);

}  // namespace pictova
