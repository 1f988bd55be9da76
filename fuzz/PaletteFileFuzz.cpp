// A palette exchange file: a palette that reads must write and read back to
// the same document.

#include "FuzzInput.h"
#include "model/ColorPaletteTransferDocument.h"
#include "model/Error.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictova;
  try {
    const auto document = ColorPaletteTransferDocument::decodePalette(fuzz::textOf(data, size));
    fuzz::check(ColorPaletteTransferDocument::decodePalette(document.fileData()) == document,
                "palette file reads back equal");
  } catch (const Error&) {
  }
  return 0;
}
