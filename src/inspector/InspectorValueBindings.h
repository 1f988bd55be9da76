#pragma once

#include <optional>

#include "model/RGBAColor.h"
#include "ui/Binding.h"

namespace pictova {

// Bindings to optional model fields for controls that always show a value:
// reading gives the field or a default and never writes; any write stores a
// present value, even one equal to the default.

// Writes that are not finite (NaN, infinities) are dropped: they never reach
// the document.
Binding<double> defaultingValueBinding(Binding<std::optional<double>> field, double defaultValue);

// Writes are clamped to 0...1 per component (NaN to 0).
Binding<RGBAColor> defaultingColorBinding(Binding<std::optional<RGBAColor>> field,
                                          RGBAColor defaultColor);

// Absent reads as false; switching off stores false.
Binding<bool> defaultingFlagBinding(Binding<std::optional<bool>> field);

// Absent reads as the enumeration's first case (its value 0).
template <typename Choice>
Binding<Choice> defaultingChoiceBinding(Binding<std::optional<Choice>> field) {
  return {[get = field.get] { return get().value_or(Choice{}); },
          [set = field.set](const Choice& choice) { set(choice); }};
}

}  // namespace pictova
