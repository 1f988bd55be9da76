/*
 * Makes, reads and prints 16-byte identifiers, and hashes them for use as keys. Parsing and
 * printing share one byte order, so a parsed text comes back from text() unchanged except for
 * upper case.
 */
#include "model/Uuid.h"

#include <uuid/uuid.h>

#include <cstring>

namespace pictova {

Uuid Uuid::generate() {
  std::array<std::uint8_t, 16> bytes{};
  uuid_generate_random(bytes.data());
  return Uuid(bytes);
}

std::optional<Uuid> Uuid::fromString(std::string_view text) {
  // 8-4-4-4-12 hexadecimal digits joined by hyphens; nothing else.
  if (text.size() != 36) return std::nullopt;
  std::array<std::uint8_t, 16> bytes{};
  std::size_t byteIndex = 0;
  for (std::size_t i = 0; i < 36;) {
    if (i == 8 || i == 13 || i == 18 || i == 23) {
      if (text[i] != '-') return std::nullopt;
      ++i;
      continue;
    }
    auto nibble = [](char c) -> int {
      if (c >= '0' && c <= '9') return c - '0';
      if (c >= 'a' && c <= 'f') return c - 'a' + 10;
      if (c >= 'A' && c <= 'F') return c - 'A' + 10;
      return -1;
    };
    int hi = nibble(text[i]);
    // Reading i + 1 stays in bounds: each group has an even number of digits, so a pair never
    // straddles a hyphen, and the last pair starts at 34.
    int lo = nibble(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    bytes[byteIndex++] = static_cast<std::uint8_t>(hi * 16 + lo);
    i += 2;
  }
  return Uuid(bytes);
}

std::string Uuid::text() const {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(36);
  for (std::size_t i = 0; i < 16; ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(digits[bytes_[i] >> 4]);
    out.push_back(digits[bytes_[i] & 0x0F]);
  }
  return out;
}

bool Uuid::isNil() const {
  for (auto b : bytes_)
    if (b != 0) return false;
  return true;
}

}  // namespace pictova

std::size_t std::hash<pictova::Uuid>::operator()(const pictova::Uuid& id) const noexcept {
  std::uint64_t a = 0, b = 0;
  std::memcpy(&a, id.bytes().data(), 8);
  std::memcpy(&b, id.bytes().data() + 8, 8);
  // One half is multiplied before the xor because a plain a ^ b would give 0 for every id whose
  // halves are equal.
  return std::hash<std::uint64_t>{}(a ^ (b * 0x9E3779B97F4A7C15ull));
}
