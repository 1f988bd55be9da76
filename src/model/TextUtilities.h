#pragma once

#include <string>
#include <string_view>

namespace pictova {

// Trims Unicode whitespace and newlines (ICU White_Space: includes no-break
// space and U+3000) from both ends of UTF-8 text.
std::string trimmedWhitespace(std::string_view text);

// A name from a document made fit for a file name: it must not name another
// folder ("/" becomes "-") nor carry control characters (dropped).
std::string cleanedFileName(std::string_view name);

// Clamps to [lower, upper]; NaN maps to lower so it never survives a repair.
inline double clamped(double value, double lower, double upper) {
  if (!(value >= lower)) return lower;
  if (value > upper) return upper;
  return value;
}

}  // namespace pictova
