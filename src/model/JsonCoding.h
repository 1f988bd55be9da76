#pragma once

// The strict typed layer between model values and parsed JSON.
//
// Every type with a JSON form has two overloads:
//   void decodeJson(const nlohmann::json&, const JsonPath&, T& out);  // throws JsonDecodingError
//   nlohmann::json encodeJson(const T&);
// Records list their fields once, in a function template that takes either a
// JsonObjectReader or a JsonObjectWriter, so reading and writing cannot drift apart.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/Bytes.h"
#include "model/EnumText.h"
#include "model/JsonDecodingError.h"
#include "model/JsonPath.h"
#include "model/ReferenceDate.h"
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
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Reads the fields of one record. A field of optional type is not set when its
// key is missing or null; any other field requires its key, unless the reader
// keeps defaults, in which case a missing or null key leaves the field as it was.
class JsonObjectReader {
 public:
  enum class MissingKeys { fail, keepDefaults };

  JsonObjectReader(const nlohmann::json& value, const JsonPath& path,
                   MissingKeys missingKeys = MissingKeys::fail)
      : object_(value), path_(path), missingKeys_(missingKeys) {
    if (!value.is_object()) throwWrongType(path);
  }

  template <class T>
  void operator()(std::string_view key, T& field) const {
    const JsonPath path(path_, key);
    const auto found = object_.find(key);
    const bool present = found != object_.end() && !found->is_null();
    if constexpr (IsOptional<T>::value) {
      field.reset();
      if (!present) return;
      typename T::value_type value{};
      decodeJson(*found, path, value);
      field = std::move(value);
    } else {
      if (present) return decodeJson(*found, path, field);
      if (missingKeys_ == MissingKeys::keepDefaults) return;
      throw JsonDecodingError(found == object_.end() ? JsonDecodingError::Kind::keyMissing
                                                     : JsonDecodingError::Kind::valueMissing,
                              path.text());
    }
  }

 private:
  const nlohmann::json& object_;
  const JsonPath& path_;
  MissingKeys missingKeys_;
};

// Writes the fields of one record: an optional field only when it holds a value.
class JsonObjectWriter {
 public:
  template <class T>
  void operator()(std::string_view key, const T& field) {
    if constexpr (IsOptional<T>::value) {
      if (field) object_[std::string(key)] = encodeJson(*field);
    } else {
      object_[std::string(key)] = encodeJson(field);
    }
  }

  nlohmann::json take() { return std::move(object_); }

 private:
  nlohmann::json object_ = nlohmann::json::object();
};

// Reads a whole record whose fields a `visit(reader, record)` function lists.
template <class T, class Visit>
void decodeRecord(const nlohmann::json& value, const JsonPath& path, T& out, Visit visit) {
  JsonObjectReader reader(value, path);
  visit(reader, out);
}

template <class T, class Visit>
nlohmann::json encodeRecord(const T& record, Visit visit) {
  JsonObjectWriter writer;
  visit(writer, record);
  return writer.take();
}

}  // namespace pictova
