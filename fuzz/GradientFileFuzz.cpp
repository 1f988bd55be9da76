// A gradient exchange file: a gradient that reads must write and read back
// to the same gradient.

#include "FuzzInput.h"
#include "model/Error.h"
#include "model/GradientTransferDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictova;
  try {
    const auto gradient = GradientTransferDocument::decodeGradient(fuzz::textOf(data, size));
    const auto written = GradientTransferDocument{gradient}.fileData();
    fuzz::check(GradientTransferDocument::decodeGradient(written) == gradient,
                "gradient file reads back equal");
    GradientTransferDocument::suggestedFileName(gradient);
  } catch (const Error&) {
  }
  return 0;
}
