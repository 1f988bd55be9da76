/*
 * Each function turns a binding to an optional field into a plain one by capturing copies of the
 * field's getter and setter. Reads substitute the default, and writes go to the field's setter
 * after any check or clamp.
 */
#include "inspector/InspectorValueBindings.h"

#include <cmath>

namespace pictova {

Binding<double> defaultingValueBinding(Binding<std::optional<double>> field, double defaultValue) {
  return {[get = field.get, defaultValue] { return get().value_or(defaultValue); },
          [set = field.set](const double& value) {
            // A dropped write leaves the field as it was, so an absent field stays absent.
            if (std::isfinite(value)) set(value);
          }};
}

Binding<RGBAColor> defaultingColorBinding(Binding<std::optional<RGBAColor>> field,
                                          RGBAColor defaultColor) {
  return {[get = field.get, defaultColor] { return get().value_or(defaultColor); },
          [set = field.set](const RGBAColor& color) { set(color.clampedToUnit()); }};
}

Binding<bool> defaultingFlagBinding(Binding<std::optional<bool>> field) {
  return {[get = field.get] { return get().value_or(false); },
          [set = field.set](const bool& flag) { set(flag); }};
}

}  // namespace pictova
