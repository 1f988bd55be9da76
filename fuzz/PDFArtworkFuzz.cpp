// PDF artwork as the helper program converts it: poppler draws the first page
// on a Cairo SVG surface. The SVG stays within its size limit, and whatever
// comes out is SVG that librsvg reads or that the screening refuses.

#include "FuzzInput.h"
#include "render/PDFConversionProcess.h"
#include "render/SVGArtwork.h"
#include "render/pdfhelper/PDFPageConversion.h"

// Poppler and fontconfig keep what a page that fails part way allocated
// (transparency groups never ended, font caches): harmless in the helper
// program, which converts one page and exits, but LeakSanitizer would report
// it as a finding. Leak checking is off for this target only.
extern "C" int __lsan_is_turned_off() { return 1; }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pictova;
  const auto svg = PDFPageConversion::toSVG(fuzz::bytesOf(data, size),
                                            PDFConversionProcess::maximumOutputBytes);
  if (!svg) return 0;
  fuzz::check(svg->size() <= PDFConversionProcess::maximumOutputBytes,
              "the SVG stays within its limit");
  if (const auto page = SVGArtwork::load(fuzz::bytesOf(
          reinterpret_cast<const std::uint8_t*>(svg->data()), svg->size())))
    fuzz::check(page->naturalSize().has_value(), "a converted page has the page's size");
  return 0;
}
