#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pictova {

// Display text of a number: at most one fraction digit (ties to even on the
// binary value), no trailing ".0", no grouping marks, ASCII digits and minus.
// The decimal separator is a comma when the default QLocale writes one, else a
// period, so that a field's own text always reads back through parseNumberText.
std::string formatNumberText(double value);

// The number a typed text names, or nothing. Spaces close up, and either a
// comma or a period is accepted as the decimal separator (the later one when
// both occur; the other is then a grouping mark). Only plain decimal numbers
// with an optional exponent are read, whatever the process locale: "nan",
// "inf", hexadecimal forms, units and overflowing exponents give nothing.
std::optional<double> parseNumberText(std::string_view text);

}  // namespace pictova
