/*
 * Reads plain JSON values into model values and turns them back into JSON. A reader throws
 * JsonDecodingError at the given path: wrongType when the JSON type does not fit, malformedValue
 * when the type fits but the content does not. The list and record templates call these overloads
 * for their elements and members, so a failure names the innermost value.
 */
#include "model/JsonCoding.h"

#include <cmath>
#include <limits>

#include "model/Base64.h"

namespace pictova {

void throwWrongType(const JsonPath& path) {
  throw JsonDecodingError(JsonDecodingError::Kind::wrongType, path.text());
}

void throwMalformed(const JsonPath& path) {
  throw JsonDecodingError(JsonDecodingError::Kind::malformedValue, path.text());
}

// Integers pass too, so 4 reads as 4.0.
void decodeJson(const nlohmann::json& value, const JsonPath& path, double& out) {
  if (!value.is_number()) throwWrongType(path);
  out = value.get<double>();
  if (!std::isfinite(out)) throwMalformed(path);
}

void decodeJson(const nlohmann::json& value, const JsonPath& path, bool& out) {
  if (!value.is_boolean()) throwWrongType(path);
  out = value.get<bool>();
}

void decodeJson(const nlohmann::json& value, const JsonPath& path, std::string& out) {
  if (!value.is_string()) throwWrongType(path);
  out = value.get_ref<const std::string&>();
}

void decodeJson(const nlohmann::json& value, const JsonPath& path, std::int64_t& out) {
  constexpr auto maximum = std::numeric_limits<std::int64_t>::max();
  // Tested first, because is_number_integer is also true for unsigned numbers. The parser stores
  // non-negative integers as unsigned, so 9223372036854775808 arrives here and is refused instead
  // of wrapping to a negative number.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(maximum)) throwMalformed(path);
    out = static_cast<std::int64_t>(number);
  } else if (value.is_number_integer()) {
    out = value.get<std::int64_t>();
  } else if (value.is_number_float()) {
    // 4.0 is a whole number; 4.5 and anything beyond 64 bits are not.
    const double number = value.get<double>();
    constexpr double limit = 9223372036854775808.0;  // 2^63
    // Must come before the cast, which is undefined out of range. The upper bound is exclusive
    // because 2^63 - 1 has no exact double; the negated test also refuses NaN.
    if (!(number >= -limit && number < limit) || std::trunc(number) != number) throwMalformed(path);
    out = static_cast<std::int64_t>(number);
  } else {
    throwWrongType(path);
  }
}

void decodeJson(const nlohmann::json& value, const JsonPath& path, Uuid& out) {
  if (!value.is_string()) throwWrongType(path);
  const auto id = Uuid::fromString(value.get_ref<const std::string&>());
  if (!id) throwMalformed(path);
  out = *id;
}

void decodeJson(const nlohmann::json& value, const JsonPath& path, Bytes& out) {
  if (!value.is_string()) throwWrongType(path);
  auto bytes = base64Decoded(value.get_ref<const std::string&>());
  if (!bytes) throwMalformed(path);
  out = Bytes(std::move(*bytes));
}

void decodeJson(const nlohmann::json& value, const JsonPath& path, ReferenceDate& out) {
  decodeJson(value, path, out.secondsSinceReferenceDate);
}

// Infinity and NaN stay in the tree; JsonWriter::number throws when it meets them.
nlohmann::json encodeJson(double value) { return value; }
nlohmann::json encodeJson(bool value) { return value; }
nlohmann::json encodeJson(const std::string& value) { return value; }
nlohmann::json encodeJson(std::int64_t value) { return value; }
nlohmann::json encodeJson(const Uuid& value) { return value.text(); }
nlohmann::json encodeJson(const Bytes& value) { return base64Encoded(value.span()); }
nlohmann::json encodeJson(const ReferenceDate& value) { return value.secondsSinceReferenceDate; }

void writeJson(JsonWriter& out, const std::string& value) { out.string(value); }
// The writer reuses the Base64 text of a buffer it has already met.
void writeJson(JsonWriter& out, const Bytes& value) { out.bytes(value); }

}  // namespace pictova
