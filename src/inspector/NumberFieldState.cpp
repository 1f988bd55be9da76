#include "inspector/NumberFieldState.h"

#include <cmath>
#include <optional>
#include <utility>

#include "ui/LayerNumberLimit.h"
#include "ui/NumberText.h"

namespace pictova {

namespace {

// The number the text names when it is one the field may write: finite and
// within the limit of every layer number. Text beyond it ("1e308", "1e999")
// writes nothing, like text that is no number.
std::optional<double> writableNumber(const std::string& text) {
  const auto number = parseNumberText(text);
  if (!number || !(std::abs(*number) <= layerNumberLimit)) return std::nullopt;
  return number;
}

}  // namespace

NumberFieldState::NumberFieldState(Binding<double> value, double step)
    : value_(std::move(value)), step_(step), draft_(formatNumberText(value_())) {}

void NumberFieldState::refresh() {
  if (!focused_) showValue();
}

void NumberFieldState::textEdited(std::string text) {
  draft_ = std::move(text);
  if (!focused_) return;
  edited_ = true;
  const auto number = writableNumber(draft_);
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
    if (const auto number = writableNumber(draft_)) value_.set(*number);
  }
  showValue();
}

void NumberFieldState::escape() {
  if (!(value_() == valueAtFocus_)) value_.set(valueAtFocus_);
  showValue();
}

void NumberFieldState::stepBy(int direction) {
  const double from = writableNumber(draft_).value_or(value_());
  const double stepped = from + direction * step_;
  if (std::abs(stepped) <= layerNumberLimit) value_.set(stepped);
  showValue();
}

void NumberFieldState::showValue() {
  draft_ = formatNumberText(value_());
  edited_ = false;
}

}  // namespace pictova
