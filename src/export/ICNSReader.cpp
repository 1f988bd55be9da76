/*
 * Checks the file's magic, then steps from element to element by their stored lengths, gathering
 * the pixel size of each type found in the shared type table. Damaged data ends the walk early,
 * and the sizes found up to there are still returned.
 */
#include "export/ICNSReader.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "export/ICNSElementTypes.h"

namespace pictova {

namespace {

using icns::elementTypes;
using icns::headerSize;

std::uint32_t bigEndian(std::span<const std::uint8_t> bytes, std::size_t offset) {
  // Each byte is widened first: as a plain int, a top byte of 128 or more would not fit after the
  // shift by 24.
  return std::uint32_t(bytes[offset]) << 24 | std::uint32_t(bytes[offset + 1]) << 16 |
         std::uint32_t(bytes[offset + 2]) << 8 | std::uint32_t(bytes[offset + 3]);
}

bool hasMagic(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= headerSize &&
         std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) == "icns";
}

}  // namespace

std::vector<std::int64_t> ICNSReader::elementSizes(std::span<const std::uint8_t> bytes) {
  std::vector<std::int64_t> sizes;
  if (bytes.size() <= headerSize || !hasMagic(bytes)) return sizes;
  for (std::uint64_t position = headerSize; position + headerSize <= bytes.size();) {
    const auto at = static_cast<std::size_t>(position);
    const std::string_view type(reinterpret_cast<const char*>(bytes.data() + at), 4);
    const std::uint64_t length = bigEndian(bytes, at + 4);
    // The length counts the element's own 8 header bytes, so a smaller one is malformed, and 0
    // would keep the walk in place forever.
    if (length < headerSize || position + length > bytes.size()) break;
    const auto* known = std::find_if(elementTypes.begin(), elementTypes.end(),
                                     [&](const icns::ElementType& e) { return e.type == type; });
    if (known != elementTypes.end()) sizes.push_back(known->pixels);
    position += length;
  }
  return sizes;
}

std::optional<std::uint32_t> ICNSReader::declaredLength(std::span<const std::uint8_t> bytes) {
  // The stored value is returned without comparing it to bytes.size().
  if (!hasMagic(bytes)) return std::nullopt;
  return bigEndian(bytes, 4);
}

}  // namespace pictova
