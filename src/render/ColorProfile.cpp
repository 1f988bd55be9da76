/*
 * Extracts an ICC profile from PNG data and converts pixels with such a profile. fromPNG walks the
 * chunks and passes the compressed part of iCCP to inflated; the bytes it returns have the form
 * convertToSRGB takes. Failure is quiet throughout: no profile comes back, or the pixels stay
 * untouched.
 */
#include "render/ColorProfile.h"

#include <lcms2.h>
#include <libdeflate.h>

#include <algorithm>
#include <bit>
#include <memory>

namespace pictova {

namespace {

std::uint32_t bigEndian(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// zlib data inflated into at most ColorProfile::maximumBytes.
std::optional<std::vector<std::uint8_t>> inflated(std::span<const std::uint8_t> data) {
  std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> decompressor(
      libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
  if (!decompressor) return std::nullopt;
  // The inflated size is not known beforehand, so each try starts over in a buffer four times
  // larger: 64 KiB, 256 KiB, 1 MiB, then 4 MiB, which is exactly maximumBytes.
  for (std::size_t capacity = 64u << 10; capacity <= ColorProfile::maximumBytes; capacity *= 4) {
    std::vector<std::uint8_t> out(capacity);
    std::size_t size = 0;
    const auto result = libdeflate_zlib_decompress(decompressor.get(), data.data(), data.size(),
                                                   out.data(), out.size(), &size);
    if (result == LIBDEFLATE_SUCCESS) {
      out.resize(size);
      return out;
    }
    // Lack of room is the one failure a larger buffer can cure.
    if (result != LIBDEFLATE_INSUFFICIENT_SPACE) return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ColorProfile::fromPNG(
    std::span<const std::uint8_t> bytes) {
  // Length, type, data, CRC after the 8-byte signature; iCCP comes before IDAT.
  std::size_t offset = 8;
  while (offset + 12 <= bytes.size()) {
    const std::uint32_t length = bigEndian(bytes.data() + offset);
    // The loop condition keeps this subtraction from wrapping below zero.
    if (length > bytes.size() - offset - 12) return std::nullopt;
    const auto type = bytes.subspan(offset + 4, 4);
    const auto data = bytes.subspan(offset + 8, length);
    if (std::equal(type.begin(), type.end(), "IDAT")) return std::nullopt;
    if (std::equal(type.begin(), type.end(), "iCCP")) {
      // A name of 1 to 79 bytes, its terminating zero, compression method 0.
      const auto end = std::find(data.begin(), data.begin() + std::min<std::size_t>(length, 80), 0);
      const std::size_t nameLength = std::size_t(end - data.begin());
      // If no zero was found, nameLength is 80 or the whole length, and both are refused before
      // the method byte is read. A 3-byte name has its zero at 3, the method at 4 and the zlib
      // data from 5.
      if (nameLength == 0 || nameLength > 79 || nameLength + 2 > length ||
          data[nameLength + 1] != 0)
        return std::nullopt;
      return inflated(data.subspan(nameLength + 2));
    }
    offset += 12 + std::size_t(length);
  }
  return std::nullopt;
}

void ColorProfile::convertToSRGB(std::span<const std::uint8_t> profile, std::uint8_t* pixels,
                                 int width, int height, int stride) {
  if (profile.empty() || profile.size() > maximumBytes) return;
  // Each Little CMS object here is used by this call alone, so renders on
  // several threads never share one.
  std::unique_ptr<void, decltype(&cmsCloseProfile)> source(
      cmsOpenProfileFromMem(profile.data(), cmsUInt32Number(profile.size())), cmsCloseProfile);
  // The pixel format below has three colour channels, so a grey or CMYK profile cannot describe
  // it.
  if (!source || cmsGetColorSpace(source.get()) != cmsSigRgbData) return;
  std::unique_ptr<void, decltype(&cmsCloseProfile)> sRGB(cmsCreate_sRGBProfile(), cmsCloseProfile);
  if (!sRGB) return;
  // The word 0xAARRGGBB lies in memory as B, G, R, A on little-endian machines and as A, R, G, B
  // on big-endian ones.
  constexpr cmsUInt32Number format =
      std::endian::native == std::endian::little ? TYPE_BGRA_8 : TYPE_ARGB_8;
  std::unique_ptr<void, decltype(&cmsDeleteTransform)> transform(
      cmsCreateTransform(source.get(), format, sRGB.get(), format, INTENT_RELATIVE_COLORIMETRIC,
                         cmsFLAGS_COPY_ALPHA),
      cmsDeleteTransform);
  if (!transform) return;
  cmsDoTransformLineStride(transform.get(), pixels, pixels, cmsUInt32Number(width),
                           cmsUInt32Number(height), cmsUInt32Number(stride),
                           cmsUInt32Number(stride), 0, 0);
}

}  // namespace pictova
