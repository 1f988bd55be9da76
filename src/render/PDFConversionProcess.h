#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "model/Bytes.h"

namespace pictova {

// Turns the first page of a PDF into SVG in a helper process,
// "pictova-pdf-artwork". Poppler has no resource limits of its own: a page
// of a few kilobytes can ask for gigabytes or minutes. The helper runs under
// an address-space, CPU-time and output-size limit and is killed at a
// deadline, so such a page costs one bounded attempt and never the program.
// The SVG keeps the page as vectors; librsvg draws it at any size.
class PDFConversionProcess {
 public:
  PDFConversionProcess() = delete;

  // The helper applies these to itself before it reads the page.
  static constexpr std::size_t maximumAddressSpace = std::size_t(512) << 20;
  static constexpr unsigned maximumCPUSeconds = 6;
  // The SVG may be no larger than imported SVG artwork may be.
  static constexpr std::size_t maximumOutputBytes = 16u << 20;
  // Wall-clock time, for a helper that waits rather than computes.
  static constexpr std::chrono::seconds deadline{12};

  // The page as SVG; nothing when the helper cannot be started, fails,
  // exceeds a limit or misses the deadline.
  static std::optional<Bytes> convert(std::span<const std::uint8_t> pdf);
};

}  // namespace pictova
