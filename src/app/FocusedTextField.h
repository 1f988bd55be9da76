#pragma once

#include "app/TextCommandTarget.h"

class QWidget;

namespace pictova {

// The text field (line edit or text edit) that has keyboard focus in one window.
class FocusedTextField : public TextCommandTarget {
 public:
  explicit FocusedTextField(QWidget* window) : window_(window) {}
  bool tryPerform(TextCommand command) override;

  // True when `widget` is a text field that takes the standard editing keys.
  static bool isTextField(const QWidget* widget);

 private:
  QWidget* window_;
};

}  // namespace pictova
