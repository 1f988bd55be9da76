#pragma once

// The strict typed layer between model values and parsed JSON.
//
// Every type with a JSON form has two overloads:
//   void decodeJson(const nlohmann::json&, const JsonPath&, T& out);  // throws JsonDecodingError
//   nlohmann::json encodeJson(const T&);
// Records, lists and bytes also have
//   void writeJson(JsonWriter&, const T&);
// which writes the text of encodeJson's tree straight out, so a project with
// its images is never built as a tree; any other type is written by way of
// its tree.
// Records describe their members once, in a table (model/JsonRecord.h) that
// both reading and writing walk, so the two cannot drift apart.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "model/Bytes.h"
#include "model/EnumText.h"
#include "model/JsonDecodingError.h"
#include "model/JsonPath.h"
#include "model/JsonWriter.h"
#include "model/ReferenceDate.h"
#include "model/SharedList.h"
#include "model/Uuid.h"

namespace pictova {

// Plain values.
void decodeJson(const nlohmann::json& value, const JsonPath& path, double& out);
void decodeJson(const nlohmann::json& value, const JsonPath& path, bool& out);
void decodeJson(const nlohmann::json& value, const JsonPath& path, std::string& out);
// A fractional or out-of-range number is malformed, never truncated.
void decodeJson(const nlohmann::json& value, const JsonPath& path, std::int64_t& out);
void decodeJson(const nlohmann::json& value, const JsonPath& path, Uuid& out);
void decodeJson(const nlohmann::json& value, const JsonPath& path, Bytes& out);
void decodeJson(const nlohmann::json& value, const JsonPath& path, ReferenceDate& out);

nlohmann::json encodeJson(double value);
nlohmann::json encodeJson(bool value);
nlohmann::json encodeJson(const std::string& value);
nlohmann::json encodeJson(std::int64_t value);
nlohmann::json encodeJson(const Uuid& value);
nlohmann::json encodeJson(const Bytes& value);
nlohmann::json encodeJson(const ReferenceDate& value);

template <class T>
void writeJson(JsonWriter& out, const T& value) {
  out.value(encodeJson(value));
}
void writeJson(JsonWriter& out, const std::string& value);
void writeJson(JsonWriter& out, const Bytes& value);

// The text of jsonText(encodeJson(value), style), written straight out.
template <class T>
std::string encodeJsonText(const T& value, JsonStyle style) {
  JsonWriter out(style);
  writeJson(out, value);
  return out.finish();
}

[[noreturn]] void throwWrongType(const JsonPath& path);
[[noreturn]] void throwMalformed(const JsonPath& path);

template <class E>
concept StoredEnum = requires {
  EnumTable<E>::entries;
};

// Enumerations: exactly one of the stored texts, case-sensitive.
template <StoredEnum E>
void decodeJson(const nlohmann::json& value, const JsonPath& path, E& out) {
  if (!value.is_string()) throwWrongType(path);
  const auto found = fromRawValue<E>(value.get_ref<const std::string&>());
  if (!found) throwMalformed(path);
  out = *found;
}

template <StoredEnum E>
nlohmann::json encodeJson(E value) {
  return std::string(rawValue(value));
}

// Lists: every element must read, or the whole list fails.
template <class T>
void decodeJson(const nlohmann::json& value, const JsonPath& path, std::vector<T>& out) {
  if (!value.is_array()) throwWrongType(path);
  // Element by element: a huge array of bad elements fails at the first one
  // instead of allocating them all.
  std::vector<T> elements;
  for (std::size_t i = 0; i < value.size(); ++i) {
    T element{};
    decodeJson(value[i], JsonPath(path, i), element);
    elements.push_back(std::move(element));
  }
  out = std::move(elements);
}

template <class T>
nlohmann::json encodeJson(const std::vector<T>& values) {
  auto array = nlohmann::json::array();
  for (const auto& element : values) array.push_back(encodeJson(element));
  return array;
}

// Any list, set or shared list as the array encodeJson makes of it.
template <class Elements>
void writeJsonArray(JsonWriter& out, const Elements& elements) {
  out.beginArray();
  for (const auto& element : elements) writeJson(out, element);
  out.endArray();
}

template <class T>
void writeJson(JsonWriter& out, const std::vector<T>& values) {
  writeJsonArray(out, values);
}

// Shared lists travel as the vectors they stand for.
template <class T>
void decodeJson(const nlohmann::json& value, const JsonPath& path, SharedList<T>& out) {
  std::vector<T> elements;
  decodeJson(value, path, elements);
  out = std::move(elements);
}

template <class T>
nlohmann::json encodeJson(const SharedList<T>& values) {
  auto array = nlohmann::json::array();
  for (const auto& element : values) array.push_back(encodeJson(element));
  return array;
}

template <class T>
void writeJson(JsonWriter& out, const SharedList<T>& values) {
  writeJsonArray(out, values);
}

// Sets travel as arrays; a repeated element counts once.
template <class T>
void decodeJson(const nlohmann::json& value, const JsonPath& path, std::set<T>& out) {
  std::vector<T> elements;
  decodeJson(value, path, elements);
  out = std::set<T>(elements.begin(), elements.end());
}

template <class T>
nlohmann::json encodeJson(const std::set<T>& values) {
  auto array = nlohmann::json::array();
  for (const auto& element : values) array.push_back(encodeJson(element));
  return array;
}

template <class T>
void writeJson(JsonWriter& out, const std::set<T>& values) {
  writeJsonArray(out, values);
}

}  // namespace pictova
