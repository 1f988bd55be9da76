#include "export/ICNSWriter.h"

#include <array>
#include <limits>
#include <string_view>

#include "export/ExportError.h"

namespace pictova {

namespace {

struct ElementType {
  std::string_view type;
  std::int64_t pixels;
};

// The order elements are written in. The retina types hold twice their point
// size (ic11 16@2x, ic12 32@2x, ic13 128@2x, ic14 256@2x, ic10 512@2x), so a
// standard and a retina type share each of the sizes 32, 256 and 512.
constexpr std::array<ElementType, 10> elementTypes{{
    {"icp4", 16},
    {"icp5", 32},
    {"ic11", 32},
    {"ic12", 64},
    {"ic07", 128},
    {"ic08", 256},
    {"ic13", 256},
    {"ic09", 512},
    {"ic14", 512},
    {"ic10", 1024},
}};

constexpr std::size_t headerSize = 8;  // four type bytes and a 32-bit length

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendHeader(std::vector<std::uint8_t>& out, std::string_view type, std::size_t length) {
  if (length > std::numeric_limits<std::uint32_t>::max()) throw ExportError::iconutilFailed();
  out.insert(out.end(), type.begin(), type.end());
  appendBigEndian(out, static_cast<std::uint32_t>(length));
}

}  // namespace

std::vector<std::uint8_t> ICNSWriter::makeICNS(
    const std::map<std::int64_t, std::span<const std::uint8_t>>& images) {
  // Smaller sizes alone make no usable icon.
  if (!images.contains(512) && !images.contains(1024)) throw ExportError::iconutilFailed();

  std::vector<std::uint8_t> body;
  for (const auto& element : elementTypes) {
    const auto found = images.find(element.pixels);
    if (found == images.end()) continue;
    appendHeader(body, element.type, headerSize + found->second.size());
    body.insert(body.end(), found->second.begin(), found->second.end());
  }

  std::vector<std::uint8_t> file;
  file.reserve(headerSize + body.size());
  appendHeader(file, "icns", headerSize + body.size());
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

}  // namespace pictova
