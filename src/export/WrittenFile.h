#pragma once

#include <cstdint>
#include <filesystem>
#include <span>

namespace pictova {

// What an export wrote to one file: enough to prove later that the disk
// holds exactly those bytes, without keeping them.
struct WrittenFile {
  std::filesystem::path file;  // relative to the package folder
  std::uint64_t size = 0;
  std::uint64_t hashLow = 0;  // a 128-bit XXH3 hash of the bytes
  std::uint64_t hashHigh = 0;

  static WrittenFile of(std::filesystem::path file, std::span<const std::uint8_t> bytes);
  bool matches(std::span<const std::uint8_t> bytes) const;

  bool operator==(const WrittenFile&) const = default;
};

}  // namespace pictova
