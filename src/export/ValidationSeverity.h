#pragma once

#include <optional>

namespace pictova {

// How serious a preflight finding is; the raw value orders the cases from
// least to most severe.
enum class ValidationSeverity { info = 0, warning = 1, error = 2 };

// The case for raw value 0, 1 or 2; nothing for any other integer.
constexpr std::optional<ValidationSeverity> validationSeverity(int rawValue) {
  if (rawValue < 0 || rawValue > 2) return std::nullopt;
  return ValidationSeverity(rawValue);
}

}  // namespace pictova
