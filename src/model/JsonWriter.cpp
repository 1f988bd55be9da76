#include "model/JsonWriter.h"

#include <unicode/utf8.h>

#include <array>
#include <cmath>

#include "model/Base64.h"
#include "model/JsonDecodingError.h"
#include "model/JsonPath.h"

namespace pictova {

namespace {

constexpr std::size_t kSpillBytes = 1 << 20;

// Bytes that stand for themselves inside a JSON string: printable ASCII but
// the quote and the backslash.
constexpr auto kPlainBytes = [] {
  std::array<bool, 256> plain{};
  for (int byte = 0x20; byte < 0x80; ++byte) plain[byte] = byte != '"' && byte != '\\';
  return plain;
}();

void appendString(std::string& out, std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  out += '"';
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  for (std::int32_t i = 0; i < length;) {
    // Runs that need no escaping go in whole: most text, and all of Base64.
    std::int32_t plainEnd = i;
    while (plainEnd < length && kPlainBytes[bytes[plainEnd]]) ++plainEnd;
    out.append(text.data() + i, static_cast<std::size_t>(plainEnd - i));
    i = plainEnd;
    if (i == length) break;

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

}  // namespace

JsonWriter::JsonWriter(JsonStyle style, Spill spill)
    : pretty_(style == JsonStyle::pretty), spill_(std::move(spill)) {}

void JsonWriter::beginObject() { begin(false, '{'); }
void JsonWriter::endObject() { end('}'); }
void JsonWriter::beginArray() { begin(true, '['); }
void JsonWriter::endArray() { end(']'); }

void JsonWriter::key(std::string_view key) {
  Level& level = levels_.back();
  separate(level);
  level.key = key;
  appendString(out_, key);
  out_ += pretty_ ? " : " : ":";
}

void JsonWriter::value(const nlohmann::json& value) {
  using Type = nlohmann::json::value_t;
  switch (value.type()) {
    case Type::object:
      // nlohmann keeps object members in a std::map: byte order of the keys.
      beginObject();
      for (const auto& [key, member] : value.get_ref<const nlohmann::json::object_t&>()) {
        this->key(key);
        this->value(member);
      }
      endObject();
      break;
    case Type::array:
      beginArray();
      for (const auto& element : value) this->value(element);
      endArray();
      break;
    case Type::string:
      string(value.get_ref<const std::string&>());
      break;
    case Type::boolean:
      beginValue();
      out_ += value.get<bool>() ? "true" : "false";
      break;
    case Type::number_integer:
      beginValue();
      out_ += std::to_string(value.get<std::int64_t>());
      break;
    case Type::number_unsigned:
      beginValue();
      out_ += std::to_string(value.get<std::uint64_t>());
      break;
    case Type::number_float:
      number(value.get<double>());
      break;
    case Type::null:
    case Type::binary:
    case Type::discarded:
      beginValue();
      out_ += "null";
      break;
  }
}

void JsonWriter::string(std::string_view text) {
  beginValue();
  appendString(out_, text);
  spillWhenFull();
}

void JsonWriter::number(double value) {
  beginValue();  // first, so the path names this element of an array
  if (!std::isfinite(value)) throw JsonEncodingError(pathText());
  out_ += jsonNumberText(value);
}

void JsonWriter::bytes(const Bytes& bytes) {
  beginValue();
  out_ += '"';
  if (!bytes.empty()) {
    // The buffer cannot change or go while the document is written: its
    // address names it.
    auto [encoded, isNew] = encodedBuffers_.try_emplace(bytes.data());
    if (isNew) appendBase64(encoded->second, bytes.span());
    appendLong(encoded->second);  // the Base64 alphabet needs no escaping
  }
  out_ += '"';
  spillWhenFull();
}

std::string JsonWriter::finish() {
  if (pretty_) out_ += '\n';
  if (spill_ && !out_.empty()) spillNow();
  return std::move(out_);
}

void JsonWriter::begin(bool isArray, char bracket) {
  beginValue();
  out_ += bracket;
  levels_.push_back({isArray, 0, {}});
}

void JsonWriter::end(char bracket) {
  const bool empty = levels_.back().count == 0;
  levels_.pop_back();
  if (pretty_ && !empty) newline(levels_.size());
  out_ += bracket;
  spillWhenFull();
}

// An array's elements are separated here; an object's members by their keys.
void JsonWriter::beginValue() {
  if (!levels_.empty() && levels_.back().isArray) separate(levels_.back());
}

void JsonWriter::separate(Level& level) {
  if (level.count++ > 0) out_ += ',';
  if (pretty_) newline(levels_.size());
}

void JsonWriter::newline(std::size_t depth) {
  out_ += '\n';
  out_.append(depth * 2, ' ');
}

void JsonWriter::spillWhenFull() {
  if (spill_ && out_.size() >= kSpillBytes) spillNow();
}

void JsonWriter::spillNow() {
  spill_(out_);
  out_.clear();
}

// Long text is spilled as it is rather than copied into the pending text:
// the images of a project are most of its text.
void JsonWriter::appendLong(std::string_view text) {
  if (!spill_ || text.size() < kSpillBytes / 8) {
    out_ += text;
    return;
  }
  spillNow();
  spill_(text);
}

std::string JsonWriter::pathText() const {
  // Built only for an error: a chain of frames, as a reader builds it.
  std::vector<JsonPath> chain;
  chain.reserve(levels_.size() + 1);
  chain.emplace_back();
  for (const Level& level : levels_) {
    if (level.isArray)
      chain.emplace_back(chain.back(), level.count - 1);
    else
      chain.emplace_back(chain.back(), level.key);
  }
  return chain.back().text();
}

}  // namespace pictova
