#pragma once

#include <string>

namespace pictova {

// Readouts of the inspector's slider rows, formatted from the model value.
// Values a file may hold outside any slider's range (huge, NaN) read safely:
// they are clamped while still doubles, NaN as 0.

// The value as a whole percentage in the user's locale: 0.18 reads "18%" in
// English and "18 %" in French.
std::string percentReadout(double fraction);

// Truncated toward zero, plain digits, then " px": 7.9 reads "7 px".
std::string wholePixelsReadout(double value);

// Truncated toward zero, plain digits, then "°": 359.6 reads "359°".
std::string wholeDegreesReadout(double value);

}  // namespace pictova
