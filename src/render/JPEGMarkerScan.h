#pragma once

#include <cstdint>
#include <span>

namespace pictova {

// Whether JPEG data holds a whole run of segments and scans from its start
// to the end-of-image marker, with at most `maximumScans` scans. libjpeg sets
// aside the whole image (for a progressive file, every coefficient) before it
// reads the first scan, so a cut-off file of a few hundred bytes claiming a
// large image would cost hundreds of megabytes before it fails; checked here
// first, it costs a walk over the markers.
bool jpegDataIsComplete(std::span<const std::uint8_t> bytes, int maximumScans);

}  // namespace pictova
