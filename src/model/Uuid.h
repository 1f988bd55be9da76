#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace pictova {

// A 128-bit identifier. Written as upper-case 8-4-4-4-12 text; parsed in any case.
class Uuid {
 public:
  Uuid() = default;  // the nil UUID
  explicit Uuid(const std::array<std::uint8_t, 16>& bytes) : bytes_(bytes) {}

  static Uuid generate();  // random (version 4)
  static std::optional<Uuid> fromString(std::string_view text);

  std::string text() const;
  bool isNil() const;
  const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }

  auto operator<=>(const Uuid&) const = default;

 private:
  std::array<std::uint8_t, 16> bytes_{};
};

}  // namespace pictova

template <>
struct std::hash<pictova::Uuid> {
  std::size_t operator()(const pictova::Uuid& id) const noexcept;
};
