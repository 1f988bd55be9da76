/*
 * Decodes an icon file's header and directory into entries, and separately cuts out the bytes an
 * entry points to. The directory pass doesn't check where the entries point; frameData does that
 * for each one.
 */
#include "export/ICOReader.h"

namespace pictova {

namespace {

constexpr std::size_t headerSize = 6;
constexpr std::size_t entrySize = 16;

std::uint64_t littleEndian(std::span<const std::uint8_t> bytes, std::size_t offset,
                           std::size_t width) {
  std::uint64_t value = 0;
  // Runs from the last byte to the first, so the bytes 1, 2 give 2 * 256 + 1 = 513.
  for (std::size_t i = width; i-- > 0;) value = (value << 8) | bytes[offset + i];
  return value;
}

std::int64_t side(std::uint8_t stored) { return stored == 0 ? 256 : stored; }

}  // namespace

ICOReader::Directory ICOReader::readDirectory(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < headerSize || bytes[0] != 0 || bytes[1] != 0 || littleEndian(bytes, 2, 2) != 1)
    return {Problem::invalidHeader, {}};
  const std::uint64_t count = littleEndian(bytes, 4, 2);
  // Two entries need 6 + 2 * 16 = 38 bytes. A count of 0 passes and gives an empty list with no
  // problem reported.
  if (bytes.size() < headerSize + entrySize * count) return {Problem::truncatedDirectory, {}};

  Directory directory;
  for (std::uint64_t i = 0; i < count; ++i) {
    const std::size_t at = headerSize + entrySize * static_cast<std::size_t>(i);
    directory.entries.push_back({side(bytes[at]), side(bytes[at + 1]),
                                 littleEndian(bytes, at + 8, 4), littleEndian(bytes, at + 12, 4)});
  }
  return directory;
}

std::optional<std::span<const std::uint8_t>> ICOReader::frameData(
    std::span<const std::uint8_t> bytes, const Entry& entry) {
  // Both fields are at most 32 bits wide, so their sum cannot wrap in 64.
  if (entry.dataSize == 0 || entry.dataOffset + entry.dataSize > bytes.size()) return std::nullopt;
  // The narrowing is harmless, since both values were just found to lie within the span's size.
  return bytes.subspan(static_cast<std::size_t>(entry.dataOffset),
                       static_cast<std::size_t>(entry.dataSize));
}

}  // namespace pictova
