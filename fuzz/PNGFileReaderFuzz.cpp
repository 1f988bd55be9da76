// The PNG read-back of package verification: what it accepts is within the
// decoder's limits.

#include "FuzzInput.h"
#include "export/PNGFileReader.h"
#include "render/RasterImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictova;
  if (const auto info = PNGFileReader::decode(fuzz::bytesOf(data, size)))
    fuzz::check(
        RasterImageDecoder::isWithinLimits(std::uint64_t(info->width), std::uint64_t(info->height)),
        "accepted PNG files are within the limits");
  return 0;
}
