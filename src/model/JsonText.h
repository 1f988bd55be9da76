#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace pictova {

// How a JSON document is laid out. Object keys are sorted by byte order at
// every depth in both forms.
enum class JsonStyle {
  pretty,   // two-space indent, "key" : value
  compact,  // no white space at all
};

// The document as text. Numbers use the shortest text that reads back to the
// identical double. Throws JsonEncodingError for a number that is not finite.
std::string jsonText(const nlohmann::json& value, JsonStyle style);

// What reading one JSON document may cost. A parsed value takes some hundred
// bytes however short its text, so a file of a few hundred megabytes of tiny
// values would grow into gigabytes; the file size limits alone cannot bound
// it. A project of a thousand layers holds about a hundred thousand values
// and nests some eight levels deep.
inline constexpr std::size_t maxJsonValues = 4'000'000;  // objects, arrays and plain values
inline constexpr int maxJsonDepth = 64;                  // objects and arrays inside each other

struct JsonReadLimits {
  std::size_t values = maxJsonValues;
  int depth = maxJsonDepth;
};

// Parses a whole JSON document (UTF-8). Throws JsonDecodingError
// (malformedValue, empty path) when the text is not JSON, or holds more
// values or deeper nesting than `limits`; reading stops there. (Tests pass
// smaller limits.)
nlohmann::json parseJson(std::string_view text, JsonReadLimits limits = {});

// The shortest text that reads back to exactly `value` (finite values only).
std::string jsonNumberText(double value);

}  // namespace pictova
