#pragma once

#include "app/TextCommandTarget.h"

class QWidget;

namespace pictova {

// The text that has keyboard focus in one window: a line edit or text edit,
// the text of a spin box or an editable combo box, or selectable read-only
// text, which takes Copy and Select All only.
class FocusedTextField : public TextCommandTarget {
 public:
  explicit FocusedTextField(QWidget* window) : window_(window) {}
  bool tryPerform(TextCommand command) override;

 private:
  QWidget* window_;
};

}  // namespace pictova
