// Imported PNG and JPEG artwork: the first byte picks the decoder, so one
// corpus serves both; a decoded image is within the dimension limits.
// Decoding is bounded to a few million pixels per input: the full limits
// allow a quarter-gigabyte image that takes seconds to decode, which on a
// loaded machine passes the fuzzer's per-input timeout without finding
// anything the smaller images would not.

#include "FuzzInput.h"
#include "render/RasterImageDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictova;
  const auto bytes = fuzz::bytesOf(data, size);
  constexpr std::uint64_t pixelBudget = 4u << 20;
  const auto image = RasterImageDecoder::looksLikePNG(bytes)
                         ? RasterImageDecoder::decodePNG(bytes, pixelBudget)
                         : RasterImageDecoder::decodeJPEG(bytes, pixelBudget);
  if (image)
    fuzz::check(RasterImageDecoder::isWithinLimits(image->width(), image->height()) &&
                    std::uint64_t(image->width()) * std::uint64_t(image->height()) <= pixelBudget,
                "decoded images are within the limits");
  return 0;
}
