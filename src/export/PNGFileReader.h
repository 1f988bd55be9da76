#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace pictova {

// Reads back a PNG file's bytes the way a strict consumer would: the chunks,
// their checksums and order, and image data that fills every row, so damaged
// data, a bad checksum or a cut-off file is caught, not only a bad header.
// Dimensions are checked on the header, before any pixel memory exists.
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
  // decoder's dimension limits. The rows are inflated (with libdeflate) but
  // not unfiltered: any filtered bytes unfilter to some pixels.
  static std::optional<Info> decode(std::span<const std::uint8_t> bytes);

  // Every row decoded by libpng, which only warns about some damage (a bad
  // ancillary chunk, more image data than the rows take) and reads nothing
  // after IEND. `decode` never accepts what this refuses, and leaves to it
  // the image data libdeflate cannot judge.
  static std::optional<Info> decodeWithLibpng(std::span<const std::uint8_t> bytes);
};

}  // namespace pictova
