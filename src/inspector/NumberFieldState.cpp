#include "inspector/NumberFieldState.h"

#include <utility>

#include "ui/NumberText.h"

namespace pictova {

NumberFieldState::NumberFieldState(Binding<double> value, double step)
    : value_(std::move(value)), step_(step), draft_(formatNumberText(value_())) {}

void NumberFieldState::refresh() {
  if (!focused_) showValue();
}

void NumberFieldState::textEdited(std::string text) {
  draft_ = std::move(text);
  if (!focused_) return;
  edited_ = true;
  const auto number = parseNumberText(draft_);
  // Exact comparison; NaN on either side counts as different.
  if (number && !(*number == value_())) value_.set(*number);
}

void NumberFieldState::focusGained() {
  focused_ = true;
  edited_ = false;
  valueAtFocus_ = value_();
}

void NumberFieldState::focusLost() {
  if (!focused_) return;
  focused_ = false;
  commit();
}

void NumberFieldState::commit() {
  if (edited_) {
    if (const auto number = parseNumberText(draft_)) value_.set(*number);
  }
  showValue();
}

void NumberFieldState::escape() {
  if (!(value_() == valueAtFocus_)) value_.set(valueAtFocus_);
  showValue();
}

void NumberFieldState::stepBy(int direction) {
  const double from = parseNumberText(draft_).value_or(value_());
  value_.set(from + direction * step_);
  showValue();
}

void NumberFieldState::showValue() {
  draft_ = formatNumberText(value_());
  edited_ = false;
}

}  // namespace pictova
