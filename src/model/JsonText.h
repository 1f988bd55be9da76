#pragma once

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

// Parses a whole JSON document (UTF-8). Throws JsonDecodingError
// (malformedValue, empty path) when the text is not JSON.
nlohmann::json parseJson(std::string_view text);

// The shortest text that reads back to exactly `value` (finite values only).
std::string jsonNumberText(double value);

}  // namespace pictova
