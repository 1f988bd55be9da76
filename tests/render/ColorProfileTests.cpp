/*
 * Checks that decoded PNG and JPEG artwork has its colours converted to sRGB when it carries an
 * ICC profile and keeps them otherwise. Each test encodes a tiny image in memory with libpng or
 * libjpeg, passes the bytes to RasterImageDecoder and compares one pixel with a known colour.
 * Little CMS builds the profile at run time, so no fixture file is needed. The same green is used
 * throughout, which lets the tagged and untagged results be told apart by the red channel alone, 0
 * against 60.
 */
#include <gtest/gtest.h>
#include <lcms2.h>
#include <png.h>

// libjpeg's header needs FILE and size_t declared first.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
// clang-format on

#include <cmath>
#include <cstdlib>
#include <optional>
#include <vector>

#include "render/RasterImageDecoder.h"

namespace pictova {
namespace {

using Profile = std::vector<std::uint8_t>;

// Adobe RGB (1998): D65 white, its primaries and a gamma of 563/256.
Profile adobeRGBProfile() {
  const cmsCIExyY white{0.3127, 0.3290, 1};
  const cmsCIExyYTRIPLE primaries{{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}};
  cmsToneCurve* gamma = cmsBuildGamma(nullptr, 563.0 / 256);
  // The three channels share one curve, so it is freed once, after the profile has taken its own
  // copy.
  cmsToneCurve* curves[3] = {gamma, gamma, gamma};
  cmsHPROFILE profile = cmsCreateRGBProfile(&white, &primaries, curves);
  cmsFreeToneCurve(gamma);
  cmsUInt32Number size = 0;
  // With a null buffer this call stores just the size needed, and the second call fills a vector
  // of that size.
  cmsSaveProfileToMem(profile, nullptr, &size);
  Profile bytes(size);
  cmsSaveProfileToMem(profile, bytes.data(), &size);
  cmsCloseProfile(profile);
  return bytes;
}

struct Pixel {
  int red, green, blue, alpha;
};

// libpng's write callback: the pointer given to png_set_write_fn comes back as the vector to
// append to, and one image arrives over many calls.
void appendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + length);
}

// A one-row RGBA PNG of `pixels`, tagged with `profile` when given.
std::vector<std::uint8_t> pngOf(const std::vector<Pixel>& pixels,
                                const std::optional<Profile>& profile) {
  std::vector<std::uint8_t> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &bytes, appendToVector, nullptr);
  png_set_IHDR(png, info, png_uint_32(pixels.size()), 1, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // The profile has to be set before png_write_info, which writes the chunks that precede the
  // pixels.
  if (profile)
    png_set_iCCP(png, info, "Adobe RGB", 0, profile->data(), png_uint_32(profile->size()));
  png_write_info(png, info);
  std::vector<std::uint8_t> row;
  for (const auto& p : pixels)
    row.insert(row.end(), {std::uint8_t(p.red), std::uint8_t(p.green), std::uint8_t(p.blue),
                           std::uint8_t(p.alpha)});
  png_write_row(png, row.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return bytes;
}

// An 8 x 8 JPEG of one colour, tagged with `profile` when given.
std::vector<std::uint8_t> jpegOf(Pixel colour, const std::optional<Profile>& profile) {
  jpeg_compress_struct info;
  jpeg_error_mgr error;
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  // Starting from null makes libjpeg allocate the output itself. The caller owns that memory and
  // releases it with free once the bytes are copied.
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = 8;
  info.image_height = 8;
  info.input_components = 3;
  info.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so in_color_space must be set first.
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, 100, TRUE);
  jpeg_start_compress(&info, TRUE);
  // The profile goes into markers between the start of compression and the first scanline, and
  // libjpeg rejects it at any other point.
  if (profile) jpeg_write_icc_profile(&info, profile->data(), unsigned(profile->size()));
  std::vector<std::uint8_t> row;
  for (int x = 0; x < 8; ++x)
    row.insert(row.end(),
               {std::uint8_t(colour.red), std::uint8_t(colour.green), std::uint8_t(colour.blue)});
  // The same row is written eight times, as next_scanline advances by one with each call.
  while (info.next_scanline < info.image_height) {
    JSAMPROW rows[] = {row.data()};
    jpeg_write_scanlines(&info, rows, 1);
  }
  // Finishing flushes the last data and sets the final buffer and size, so the copy has to come
  // after it.
  jpeg_finish_compress(&info);
  std::vector<std::uint8_t> bytes(buffer, buffer + size);
  jpeg_destroy_compress(&info);
  std::free(buffer);
  return bytes;
}

// The straight colour of a decoded pixel.
Pixel pixelAt(const RenderedImage& image, int x) {
  // The word holds alpha in its top byte, then red, green and blue, each multiplied by alpha.
  // Dividing undoes that: a stored green of 91 at alpha 128 gives 91 * 255 / 128 = 181.3, so 181.
  // At alpha 0 no colour is left to recover, and 0 avoids the division.
  const std::uint32_t word = image.pixel(x, 0);
  const int alpha = int(word >> 24);
  auto straight = [&](int shift) {
    return alpha == 0 ? 0 : int(std::lround(double((word >> shift) & 0xFF) * 255 / alpha));
  };
  return {straight(16), straight(8), straight(0), alpha};
}

void expectNear(Pixel actual, Pixel expected, int tolerance) {
  EXPECT_NEAR(actual.red, expected.red, tolerance);
  EXPECT_NEAR(actual.green, expected.green, tolerance);
  EXPECT_NEAR(actual.blue, expected.blue, tolerance);
  // Alpha is compared exactly, because a colour conversion must not touch it.
  EXPECT_EQ(actual.alpha, expected.alpha);
}

constexpr Pixel adobeGreen{60, 180, 90, 255};
constexpr Pixel inSRGB{0, 181, 82, 255};  // Adobe RGB's green lies outside sRGB

TEST(ColorProfiles, PNGArtworkIsConvertedToSRGB) {
  const auto tagged =
      RasterImageDecoder::decodePNG(pngOf({adobeGreen, {60, 180, 90, 128}}, adobeRGBProfile()));
  ASSERT_TRUE(tagged.has_value());
  expectNear(pixelAt(*tagged, 0), inSRGB, 2);
  // At alpha 128 one step of the stored value is about two steps of straight colour, hence the
  // wider tolerance.
  expectNear(pixelAt(*tagged, 1), {0, 181, 82, 128}, 3);  // alpha kept, colour converted

  // Untagged data stays as it is.
  const auto untagged = RasterImageDecoder::decodePNG(pngOf({adobeGreen}, std::nullopt));
  ASSERT_TRUE(untagged.has_value());
  expectNear(pixelAt(*untagged, 0), adobeGreen, 0);
}

TEST(ColorProfiles, JPEGArtworkIsConvertedToSRGB) {
  const auto tagged = RasterImageDecoder::decodeJPEG(jpegOf(adobeGreen, adobeRGBProfile()));
  ASSERT_TRUE(tagged.has_value());
  // Any column would do, as the image has one colour. The tolerance leaves room for JPEG's own
  // rounding.
  expectNear(pixelAt(*tagged, 3), inSRGB, 3);

  // Untagged data, and a profile that cannot be read, stay as they are.
  for (const auto& profile :
       {std::optional<Profile>(), std::optional<Profile>(Profile(200, 0x42))}) {
    const auto untagged = RasterImageDecoder::decodeJPEG(jpegOf(adobeGreen, profile));
    ASSERT_TRUE(untagged.has_value());
    expectNear(pixelAt(*untagged, 3), adobeGreen, 3);
  }
}

}  // namespace
}  // namespace pictova
