// SVG screening reads any bytes; what it lets through reaches librsvg.

#include "FuzzInput.h"
#include "render/SVGScreening.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  pictova::SVGScreening::screen(pictova::fuzz::bytesOf(data, size));
  return 0;
}
