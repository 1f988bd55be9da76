/*
 * Cleans UTF-8 text one code point at a time with ICU, copying the bytes it keeps straight from
 * the input.
 */
#include "model/TextUtilities.h"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <cstdint>

namespace pictova {

std::string trimmedWhitespace(std::string_view text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());

  // Walk forward past leading white space.
  std::int32_t start = 0;
  while (start < length) {
    std::int32_t next = start;
    UChar32 c;
    U8_NEXT(bytes, next, length, c);
    // Ill-formed bytes decode to a negative value and end the walk, so they stay in the result.
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    start = next;
  }
  // Walk backward past trailing white space.
  std::int32_t end = length;
  // Bounded by start, so text of white space alone ends at once and gives an empty string.
  while (end > start) {
    std::int32_t previous = end;
    UChar32 c;
    U8_PREV(bytes, start, previous, c);
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    end = previous;
  }
  return std::string(
      text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start)));
}

std::string cleanedFileName(std::string_view name) {
  std::string out;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(name.data());
  const auto length = static_cast<std::int32_t>(name.size());
  for (std::int32_t i = 0; i < length;) {
    const std::int32_t start = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    // Ill-formed bytes go the same way as control characters; the sequence a, tab, slash, b comes
    // out as "a-b".
    if (c < 0 || u_charType(c) == U_CONTROL_CHAR) continue;
    if (c == '/')
      out += '-';
    else
      out.append(name.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
  }
  return out;
}

}  // namespace pictova
