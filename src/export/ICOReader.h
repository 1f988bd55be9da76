#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pictova {

// Reads the directory of a Windows icon (ICO) file without trusting it:
// offsets and sizes are added in 64 bits and every frame is checked against
// the file's length before its bytes are touched.
class ICOReader {
 public:
  ICOReader() = delete;

  struct Entry {
    std::int64_t width = 0;  // a stored 0 means 256
    std::int64_t height = 0;
    std::uint64_t dataSize = 0;
    std::uint64_t dataOffset = 0;
    bool operator==(const Entry&) const = default;
  };

  enum class Problem { none, invalidHeader, truncatedDirectory };

  struct Directory {
    Problem problem = Problem::none;
    std::vector<Entry> entries;  // empty unless problem is none
  };

  static Directory readDirectory(std::span<const std::uint8_t> bytes);

  // The entry's data, or nothing when it is empty or reaches past the file.
  static std::optional<std::span<const std::uint8_t>> frameData(std::span<const std::uint8_t> bytes,
                                                                const Entry& entry);
};

}  // namespace pictova
