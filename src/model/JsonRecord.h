#pragma once

// A record's JSON form as a table: one row a member, naming its key, the
// member and whether the key must be there. One reader and one writer walk
// every table, so a new member is one new row.
//
//   constexpr JsonRecord transformRecord{requiredKey("x", &LayerTransform::x), ...};
//   transformRecord.read(value, path, transform);  // throws JsonDecodingError
//   nlohmann::json object = transformRecord.write(transform);
//   transformRecord.write(writer, transform);  // the same object's text, straight out

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>

#include "model/JsonCoding.h"

namespace pictova {

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {};

enum class JsonPresence {
  // The key must be there and not null. Always written.
  required,
  // A std::optional member: a missing or null key reads as nothing, and the
  // key is written only when the member holds a value.
  optional,
  // A missing or null key leaves the member as the record had it (a new
  // record's value when the reader starts from one). Always written.
  defaulted,
};

// One row of a record's table.
template <class Record, class Member>
struct JsonMember {
  std::string_view key;
  Member Record::*member;
  JsonPresence presence;
};

template <class Record, class Member>
constexpr JsonMember<Record, Member> requiredKey(std::string_view key, Member Record::*member) {
  static_assert(!IsOptional<Member>::value, "a std::optional member has an optionalKey");
  return {key, member, JsonPresence::required};
}

template <class Record, class Member>
constexpr JsonMember<Record, std::optional<Member>> optionalKey(
    std::string_view key, std::optional<Member> Record::*member) {
  return {key, member, JsonPresence::optional};
}

template <class Record, class Member>
constexpr JsonMember<Record, Member> defaultedKey(std::string_view key, Member Record::*member) {
  static_assert(!IsOptional<Member>::value, "a std::optional member has an optionalKey");
  return {key, member, JsonPresence::defaulted};
}

namespace detail {

template <class Record, class Member>
void readMember(const nlohmann::json& object, const JsonPath& recordPath,
                const JsonMember<Record, Member>& row, Record& record) {
  const JsonPath path(recordPath, row.key);
  Member& field = record.*row.member;
  const auto found = object.find(row.key);
  const bool present = found != object.end() && !found->is_null();
  if constexpr (IsOptional<Member>::value) {
    field.reset();
    if (!present) return;
    typename Member::value_type value{};
    decodeJson(*found, path, value);
    field = std::move(value);
  } else {
    if (present) return decodeJson(*found, path, field);
    if (row.presence == JsonPresence::defaulted) return;
    throw JsonDecodingError(found == object.end() ? JsonDecodingError::Kind::keyMissing
                                                  : JsonDecodingError::Kind::valueMissing,
                            path.text());
  }
}

template <class Record, class Member>
void writeMember(nlohmann::json& object, const JsonMember<Record, Member>& row,
                 const Record& record) {
  const Member& field = record.*row.member;
  if constexpr (IsOptional<Member>::value) {
    if (field) object[std::string(row.key)] = encodeJson(*field);
  } else {
    object[std::string(row.key)] = encodeJson(field);
  }
}

template <class Record, class Member>
void writeMember(JsonWriter& out, const JsonMember<Record, Member>& row, const Record& record) {
  const Member& field = record.*row.member;
  if constexpr (IsOptional<Member>::value) {
    if (!field) return;
    out.key(row.key);
    writeJson(out, *field);
  } else {
    out.key(row.key);
    writeJson(out, field);
  }
}

}  // namespace detail

// The table of one record type: its rows, in the order the record declares
// its members. Keys the table does not name are ignored on reading.
template <class Record, class... Members>
class JsonRecord {
 public:
  constexpr explicit JsonRecord(JsonMember<Record, Members>... rows)
      : rows_(rows...), keyOrder_(keyOrder({rows.key...})) {}

  // Reads the members of `out` from the object `value` at `path`.
  void read(const nlohmann::json& value, const JsonPath& path, Record& out) const {
    if (!value.is_object()) throwWrongType(path);
    std::apply([&](const auto&... row) { (detail::readMember(value, path, row, out), ...); },
               rows_);
  }

  nlohmann::json write(const Record& record) const {
    auto object = nlohmann::json::object();
    std::apply([&](const auto&... row) { (detail::writeMember(object, row, record), ...); }, rows_);
    return object;
  }

  // Members go out in byte order of their keys, the order of the tree's keys.
  void write(JsonWriter& out, const Record& record) const {
    out.beginObject();
    writeInKeyOrder(out, record, std::index_sequence_for<Members...>());
    out.endObject();
  }

 private:
  static constexpr std::size_t rowCount = sizeof...(Members);

  static constexpr std::array<std::size_t, rowCount> keyOrder(
      std::array<std::string_view, rowCount> keys) {
    std::array<std::size_t, rowCount> order{};
    for (std::size_t row = 0; row < rowCount; ++row) order[row] = row;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
    return order;
  }

  template <std::size_t Row>
  static void writeRow(const JsonRecord& table, JsonWriter& out, const Record& record) {
    detail::writeMember(out, std::get<Row>(table.rows_), record);
  }

  template <std::size_t... Rows>
  void writeInKeyOrder(JsonWriter& out, const Record& record, std::index_sequence<Rows...>) const {
    using RowWriter = void (*)(const JsonRecord&, JsonWriter&, const Record&);
    static constexpr RowWriter rowWriters[] = {&JsonRecord::writeRow<Rows>...};
    for (const std::size_t row : keyOrder_) rowWriters[row](*this, out, record);
  }

  std::tuple<JsonMember<Record, Members>...> rows_;
  std::array<std::size_t, rowCount> keyOrder_;
};

template <class Record, class... Members>
JsonRecord(JsonMember<Record, Members>...) -> JsonRecord<Record, Members...>;

}  // namespace pictova
