#pragma once

#include <string>

#include "ui/Binding.h"

namespace pictova {

// What a numeric field shows and writes, apart from the widget: the draft text,
// the value when focus came, and whether the user has typed since. The widget
// forwards its events here and shows draft().
//
// Text the field writes itself (reformatting after a commit or a step) is not
// typing: it never writes, so a value with more precision than the one shown
// fraction digit survives a commit, a step or a visit of the field.
class NumberFieldState {
 public:
  NumberFieldState(Binding<double> value, double step);

  const std::string& draft() const { return draft_; }
  bool isFocused() const { return focused_; }
  double step() const { return step_; }

  // The bound value may have changed elsewhere: show it unless the user is
  // typing in the field.
  void refresh();
  // The user changed the text (typing, pasting, deleting).
  void textEdited(std::string text);
  void focusGained();
  // Losing focus commits.
  void focusLost();
  // Return: writes the typed number (when the user typed one) and shows the
  // value read back, so a clamp of the binding shows now.
  void commit();
  // Escape: puts back the value the field had when it gained focus. The widget
  // then gives up focus.
  void escape();
  // A stepper click: +1 or -1 steps from the typed number, or from the value
  // when the text is no number.
  void stepBy(int direction);

 private:
  void showValue();

  Binding<double> value_;
  double step_;
  std::string draft_;
  double valueAtFocus_ = 0;
  bool focused_ = false;
  bool edited_ = false;
};

}  // namespace pictova
