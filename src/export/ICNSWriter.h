#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <vector>

namespace pictova {

// Assembles an Apple icon container (ICNS) in memory from PNG images that are
// already encoded; nothing is decoded again and no outside tool runs.
class ICNSWriter {
 public:
  ICNSWriter() = delete;

  // Pixel size to PNG data. Every element type whose size is present is
  // written, in the fixed type order, each size's data under both of its
  // types. Throws ExportError::iconutilFailed when neither 512 nor 1024 px is
  // present, or when the file would not fit the format's 32-bit lengths.
  static std::vector<std::uint8_t> makeICNS(
      const std::map<std::int64_t, std::span<const std::uint8_t>>& images);
};

}  // namespace pictova
