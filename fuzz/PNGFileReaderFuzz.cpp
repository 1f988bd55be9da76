// The PNG read-back of package verification: what it accepts is within the
// decoder's limits, and libpng, decoding every row, accepts it too.

#include "FuzzInput.h"
#include "export/PNGFileReader.h"
#include "render/RasterImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictova;
  const auto bytes = fuzz::bytesOf(data, size);
  if (const auto info = PNGFileReader::decode(bytes)) {
    fuzz::check(
        RasterImageDecoder::isWithinLimits(std::uint64_t(info->width), std::uint64_t(info->height)),
        "accepted PNG files are within the limits");
    fuzz::check(PNGFileReader::decodeWithLibpng(bytes) == info,
                "accepted PNG files decode row by row with libpng");
  }
  return 0;
}
