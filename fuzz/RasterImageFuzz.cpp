// Imported PNG and JPEG artwork: the first byte picks the decoder, so one
// corpus serves both; a decoded image is within the dimension limits.

#include "FuzzInput.h"
#include "render/RasterImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictova;
  const auto bytes = fuzz::bytesOf(data, size);
  const auto image = RasterImageDecoder::looksLikePNG(bytes)
                         ? RasterImageDecoder::decodePNG(bytes)
                         : RasterImageDecoder::decodeJPEG(bytes);
  if (image)
    fuzz::check(RasterImageDecoder::isWithinLimits(image->width(), image->height()),
                "decoded images are within the limits");
  return 0;
}
