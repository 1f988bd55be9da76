#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace pictova {

// Every persisted enumeration has one table of (case, stored text) pairs in
// declaration order. Specialise EnumTable<E> with `static constexpr auto entries`.
template <class E>
struct EnumTable;

// The stored (raw) text of a case.
template <class E>
constexpr std::string_view rawValue(E value) {
  for (const auto& [c, text] : EnumTable<E>::entries)
    if (c == value) return text;
  return {};
}

// The case whose stored text equals `text` exactly (case-sensitive, no trimming).
template <class E>
constexpr std::optional<E> fromRawValue(std::string_view text) {
  for (const auto& [c, t] : EnumTable<E>::entries)
    if (t == text) return c;
  return std::nullopt;
}

// All cases in declaration order.
template <class E>
std::vector<E> allCases() {
  std::vector<E> out;
  for (const auto& entry : EnumTable<E>::entries) out.push_back(entry.first);
  return out;
}

}  // namespace pictova
