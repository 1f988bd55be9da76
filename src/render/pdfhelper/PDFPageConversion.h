#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace pictova {

// The first page of a PDF as an SVG document: poppler draws the page on a
// Cairo SVG surface whose user units are the page's points. Runs poppler in
// this process: only the helper program and the fuzz target call it.
class PDFPageConversion {
 public:
  PDFPageConversion() = delete;

  // Nothing when poppler cannot read the data, the document has no usable
  // page, or the SVG would pass `maximumBytes`.
  static std::optional<std::string> toSVG(std::span<const std::uint8_t> pdf,
                                          std::size_t maximumBytes);
};

}  // namespace pictova
