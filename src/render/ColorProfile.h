#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace pictova {

// Embedded ICC profiles of imported artwork. Wide-gamut photos (phones,
// screenshots) carry one; drawn as if they were sRGB they come out washed
// out. Decoded pixels are converted to sRGB with Little CMS; data without a
// profile stays as it is.
class ColorProfile {
 public:
  ColorProfile() = delete;

  // The largest profile taken from a file; real ones are a few kilobytes.
  static constexpr std::size_t maximumBytes = 4u << 20;

  // The profile of a PNG's iCCP chunk, inflated; none without one. The data
  // must have passed pngChunksLieWithin.
  static std::optional<std::vector<std::uint8_t>> fromPNG(std::span<const std::uint8_t> bytes);

  // Converts straight-alpha pixels in Cairo's word order (0xAARRGGBB) from
  // the RGB colour space of `profile` to sRGB, in place; alpha is kept.
  // Profiles that are not RGB, or cannot be read, leave the pixels as they are.
  static void convertToSRGB(std::span<const std::uint8_t> profile, std::uint8_t* pixels, int width,
                            int height, int stride);
};

}  // namespace pictova
