#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace pictova {

// Reads back a PNG file's bytes the way a consumer would: every row is
// decoded, so damaged data, a bad checksum or a cut-off file is caught, not
// only a bad header. Dimensions are checked on the header, before any pixel
// memory exists.
class PNGFileReader {
 public:
  PNGFileReader() = delete;

  struct Info {
    std::int64_t width = 0;
    std::int64_t height = 0;
    int colorType = -1;  // 2 RGB, 6 RGBA, ...
    bool operator==(const Info&) const = default;
  };

  // Nothing when the bytes are not a complete, valid PNG within the
  // decoder's dimension limits.
  static std::optional<Info> decode(std::span<const std::uint8_t> bytes);
};

}  // namespace pictova
