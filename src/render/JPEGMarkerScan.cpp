#include "render/JPEGMarkerScan.h"

#include <cstddef>

namespace pictova {

namespace {

constexpr std::uint8_t startOfImage = 0xD8;
constexpr std::uint8_t endOfImage = 0xD9;
constexpr std::uint8_t startOfScan = 0xDA;

// Markers that stand alone, without a length: TEM and the restart markers.
bool standsAlone(std::uint8_t marker) {
  return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7);
}

}  // namespace

bool jpegDataIsComplete(std::span<const std::uint8_t> bytes, int maximumScans) {
  if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != startOfImage) return false;
  std::size_t at = 2;
  int scans = 0;
  for (;;) {
    // A marker: 0xFF, any number of fill bytes 0xFF, then its code. Stray
    // bytes before it are skipped, as libjpeg skips them.
    while (at < bytes.size() && bytes[at] != 0xFF) ++at;
    while (at < bytes.size() && bytes[at] == 0xFF) ++at;
    if (at >= bytes.size()) return false;
    const std::uint8_t marker = bytes[at++];
    if (marker == endOfImage) return true;
    if (marker == 0x00 || marker == startOfImage) return false;
    if (standsAlone(marker)) continue;
    if (bytes.size() - at < 2) return false;
    const std::size_t length = std::size_t(bytes[at]) << 8 | bytes[at + 1];
    if (length < 2 || length > bytes.size() - at) return false;
    at += length;
    if (marker != startOfScan) continue;
    if (++scans > maximumScans) return false;
    // Entropy-coded data runs to the next marker other than a stuffed zero
    // or a restart marker.
    for (;; ++at) {
      if (at + 1 >= bytes.size()) return false;
      if (bytes[at] != 0xFF) continue;
      const std::uint8_t next = bytes[at + 1];
      if (next == 0x00 || (next >= 0xD0 && next <= 0xD7) || next == 0xFF) continue;
      break;
    }
  }
}

}  // namespace pictova
