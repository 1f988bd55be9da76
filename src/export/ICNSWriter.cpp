/*
 * Writes each element whose size is supplied, header then PNG bytes, into a body buffer, and puts
 * the file header in front once the body's length is known. Failures are thrown as
 * ExportError::iconutilFailed.
 */
#include "export/ICNSWriter.h"

#include <array>
#include <limits>
#include <string_view>

#include "export/ExportError.h"

#include "export/ICNSElementTypes.h"

namespace pictova {

namespace {

using icns::elementTypes;
using icns::headerSize;

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8)
    out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void appendHeader(std::vector<std::uint8_t>& out, std::string_view type, std::size_t length) {
  // Checked before the cast below, which would silently cut a larger length down to 32 bits.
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
    // Looked up by size, so one 256 px image is written as both ic08 and ic13, while a size
    // missing from the table is ignored.
    const auto found = images.find(element.pixels);
    if (found == images.end()) continue;
    // The length includes the header: 100 PNG bytes are stored as 108.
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
