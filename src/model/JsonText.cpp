#include "model/JsonText.h"

#include <charconv>

#include "model/JsonDecodingError.h"
#include "model/JsonWriter.h"

namespace pictova {

std::string jsonText(const nlohmann::json& value, JsonStyle style) {
  JsonWriter writer(style);
  writer.value(value);
  return writer.finish();
}

nlohmann::json parseJson(std::string_view text, JsonReadLimits limits) {
  using Event = nlohmann::json::parse_event_t;
  // Thrown out of the parser as soon as a limit is passed: the values read
  // so far are freed on the way out, before any more are made.
  struct BeyondLimits {};
  std::size_t values = 0;
  const auto withinLimits = [&values, limits](int depth, Event event, const nlohmann::json&) {
    const bool opens = event == Event::object_start || event == Event::array_start;
    if (opens || event == Event::value) ++values;
    if (values > limits.values || (opens && depth >= limits.depth)) throw BeyondLimits{};
    return true;
  };
  nlohmann::json value;
  try {
    value = nlohmann::json::parse(text, withinLimits, /*allow_exceptions=*/false);
  } catch (const BeyondLimits&) {
    value = nlohmann::json(nlohmann::json::value_t::discarded);
  }
  if (value.is_discarded()) throw JsonDecodingError(JsonDecodingError::Kind::malformedValue, {});
  return value;
}

std::string jsonNumberText(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  // "-0" would read back as the integer 0 and lose its sign.
  if (text == "-0") return "-0.0";
  return text;
}

}  // namespace pictova
