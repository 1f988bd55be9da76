#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pictova {

// Walks the element list of an Apple icon container (ICNS) without trusting
// it: positions and lengths are added in 64 bits, and the walk stops at the
// first element that does not fit the file.
class ICNSReader {
 public:
  ICNSReader() = delete;

  // The pixel sizes of the known PNG element types, in file order; unknown
  // types are skipped. Empty for data that is not an ICNS file.
  static std::vector<std::int64_t> elementSizes(std::span<const std::uint8_t> bytes);

  // The total length the header declares; nothing without a complete header.
  static std::optional<std::uint32_t> declaredLength(std::span<const std::uint8_t> bytes);
};

}  // namespace pictova
