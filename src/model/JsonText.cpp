#include "model/JsonText.h"

#include <unicode/utf8.h>

#include <charconv>
#include <cmath>

#include "model/JsonDecodingError.h"
#include "model/JsonPath.h"

namespace pictova {

namespace {

void appendString(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t i = 0; i < length;) {
    const std::int32_t start = i;
    UChar32 c;
    U8_NEXT(bytes, i, length, c);
    if (c < 0) {
      out += "\xEF\xBF\xBD";  // invalid UTF-8 becomes U+FFFD so the file stays readable
    } else if (c == '"') {
      out += "\\\"";
    } else if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c < 0x20) {
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 0xF];
    } else {
      out.append(text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(i - start)));
    }
  }
  out += '"';
}

class Writer {
 public:
  explicit Writer(JsonStyle style) : pretty_(style == JsonStyle::pretty) {}

  void write(const nlohmann::json& value, const JsonPath& path, int depth) {
    using Type = nlohmann::json::value_t;
    switch (value.type()) {
      case Type::object: {
        // nlohmann keeps object members in a std::map: byte order of the keys.
        std::size_t index = 0;
        out += '{';
        for (const auto& [key, member] : value.get_ref<const nlohmann::json::object_t&>()) {
          separate(index++, depth + 1);
          appendString(out, key);
          out += pretty_ ? " : " : ":";
          write(member, JsonPath(path, key), depth + 1);
        }
        close('}', value.empty(), depth);
        break;
      }
      case Type::array: {
        out += '[';
        for (std::size_t index = 0; index < value.size(); ++index) {
          separate(index, depth + 1);
          write(value[index], JsonPath(path, index), depth + 1);
        }
        close(']', value.empty(), depth);
        break;
      }
      case Type::string:
        appendString(out, value.get_ref<const std::string&>());
        break;
      case Type::boolean:
        out += value.get<bool>() ? "true" : "false";
        break;
      case Type::number_integer:
        out += std::to_string(value.get<std::int64_t>());
        break;
      case Type::number_unsigned:
        out += std::to_string(value.get<std::uint64_t>());
        break;
      case Type::number_float: {
        const double number = value.get<double>();
        if (!std::isfinite(number)) throw JsonEncodingError(path.text());
        out += jsonNumberText(number);
        break;
      }
      case Type::null:
      case Type::binary:
      case Type::discarded:
        out += "null";
        break;
    }
  }

  std::string out;

 private:
  void separate(std::size_t index, int depth) {
    if (index > 0) out += ',';
    if (pretty_) newline(depth);
  }
  void close(char bracket, bool empty, int depth) {
    if (pretty_ && !empty) newline(depth);
    out += bracket;
  }
  void newline(int depth) {
    out += '\n';
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
  }

  bool pretty_;
};

}  // namespace

std::string jsonText(const nlohmann::json& value, JsonStyle style) {
  Writer writer(style);
  writer.write(value, JsonPath(), 0);
  if (style == JsonStyle::pretty) writer.out += '\n';
  return std::move(writer.out);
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
