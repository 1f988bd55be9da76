#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <utility>

#include "render/RenderedImage.h"

namespace pictova {

// Decodes imported PNG and JPEG artwork into premultiplied bitmaps. The
// dimensions are checked on the header, before any pixel memory exists, so a
// small file that claims a huge image costs nothing.
class RasterImageDecoder {
 public:
  RasterImageDecoder() = delete;

  static constexpr std::uint64_t maximumSide = 16'384;
  static constexpr std::uint64_t maximumPixels = 64ull * 1024 * 1024;

  static bool isWithinLimits(std::uint64_t width, std::uint64_t height);

  // Width and height as the header of PNG or JPEG data claims them, before
  // any pixel is read; none for other data or a damaged header.
  static std::optional<std::pair<std::uint64_t, std::uint64_t>> headerSize(
      std::span<const std::uint8_t> bytes);

  static bool looksLikePNG(std::span<const std::uint8_t> bytes);
  static bool looksLikeJPEG(std::span<const std::uint8_t> bytes);

  // Nothing for data that is damaged, not of the format, above the limits
  // or above `pixelBudget` pixels.
  static std::optional<RenderedImage> decodePNG(std::span<const std::uint8_t> bytes,
                                                std::uint64_t pixelBudget = maximumPixels);
  static std::optional<RenderedImage> decodeJPEG(std::span<const std::uint8_t> bytes,
                                                 std::uint64_t pixelBudget = maximumPixels);
};

}  // namespace pictova
