#include "render/RasterImageDecoder.h"

// libjpeg's header needs FILE and size_t declared first.
#include <cstddef>
#include <cstdio>
// clang-format off
#include <jpeglib.h>
#include <jerror.h>
// clang-format on
#include <png.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "render/ColorProfile.h"
#include "render/JPEGMarkerScan.h"
#include "render/PNGChunkScan.h"

namespace pictova {

namespace {

// Cairo keeps a pixel as one native 32-bit word 0xAARRGGBB.
constexpr bool littleEndian = std::endian::native == std::endian::little;

void premultiplyRows(std::uint8_t* data, int width, int height, int stride) {
  for (int y = 0; y < height; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * stride);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t word = row[x];
      const std::uint32_t alpha = word >> 24;
      if (alpha == 255) continue;
      auto scale = [alpha](std::uint32_t channel) { return (channel * alpha + 127) / 255; };
      row[x] = (alpha << 24) | (scale((word >> 16) & 0xFF) << 16) |
               (scale((word >> 8) & 0xFF) << 8) | scale(word & 0xFF);
    }
  }
}

// ---- JPEG. libjpeg reports errors by longjmp; the functions that set the
// jump point hold no C++ objects, so nothing is skipped on the way back.

struct JPEGErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
};

void jumpOnError(j_common_ptr info) {
  std::longjmp(reinterpret_cast<JPEGErrorManager*>(info->err)->jump, 1);
}

void ignoreMessage(j_common_ptr) {}

// libjpeg answers a file that ends early with grey rows and a warning, so a
// few hundred bytes claiming a large image would cost a full decode of
// nothing. A cut-off file is damaged data: stop at once.
void stopAtEndOfData(j_common_ptr info, int level) {
  if (level < 0 && info->err->msg_code == JWRN_JPEG_EOF) info->err->error_exit(info);
}

// A progressive JPEG may carry thousands of tiny scans, each of which costs a
// pass over the whole image.
constexpr int maximumScans = 1000;

void limitScans(j_common_ptr info) {
  auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
  if (decompress->input_scan_number > maximumScans) info->err->error_exit(info);
}

struct JPEGReader {
  jpeg_decompress_struct info;
  JPEGErrorManager error;
  jpeg_progress_mgr progress;
};

// Ready to read `bytes`; jpeg_destroy_decompress ends it.
void startJPEGReader(JPEGReader& reader, std::span<const std::uint8_t> bytes) {
  std::memset(&reader, 0, sizeof reader);
  reader.info.err = jpeg_std_error(&reader.error.base);
  reader.error.base.error_exit = jumpOnError;
  reader.error.base.output_message = ignoreMessage;
  reader.error.base.emit_message = stopAtEndOfData;
  jpeg_create_decompress(&reader.info);
  reader.progress.progress_monitor = limitScans;
  reader.info.progress = &reader.progress;
  jpeg_mem_src(&reader.info, bytes.data(), static_cast<unsigned long>(bytes.size()));
}

bool readJPEGHeader(JPEGReader* reader) {
  if (setjmp(reader->error.jump)) return false;
  // APP2 segments carry the ICC profile.
  jpeg_save_markers(&reader->info, JPEG_APP0 + 2, 0xFFFF);
  jpeg_read_header(&reader->info, TRUE);
  const bool cmyk =
      reader->info.jpeg_color_space == JCS_CMYK || reader->info.jpeg_color_space == JCS_YCCK;
  reader->info.out_color_space = cmyk ? JCS_CMYK : (littleEndian ? JCS_EXT_BGRA : JCS_EXT_ARGB);
  return true;
}

// The embedded ICC profile, empty without one. Its buffer comes from malloc.
std::vector<std::uint8_t> readJPEGProfile(JPEGReader* reader) {
  if (setjmp(reader->error.jump)) return {};
  JOCTET* data = nullptr;
  unsigned int size = 0;
  if (!jpeg_read_icc_profile(&reader->info, &data, &size)) return {};
  std::vector<std::uint8_t> profile(data, data + size);
  std::free(data);
  return profile;
}

// Four components per pixel either way: Cairo words, or CMYK into `cmykRow`
// and converted after each line.
bool readJPEGPixels(JPEGReader* reader, std::uint8_t* pixels, int stride, std::uint8_t* cmykRow) {
  if (setjmp(reader->error.jump)) return false;
  jpeg_start_decompress(&reader->info);
  const bool cmyk = reader->info.out_color_space == JCS_CMYK;
  // Adobe writes CMYK inverted; its marker tells us.
  const bool inverted = reader->info.saw_Adobe_marker;
  while (reader->info.output_scanline < reader->info.output_height) {
    std::uint8_t* row = pixels + std::size_t(reader->info.output_scanline) * stride;
    JSAMPROW target = cmyk ? cmykRow : row;
    jpeg_read_scanlines(&reader->info, &target, 1);
    if (!cmyk) continue;
    auto* words = reinterpret_cast<std::uint32_t*>(row);
    for (JDIMENSION x = 0; x < reader->info.output_width; ++x) {
      std::uint32_t c = cmykRow[4 * x], m = cmykRow[4 * x + 1], y = cmykRow[4 * x + 2],
                    k = cmykRow[4 * x + 3];
      if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
      words[x] = 0xFF000000u | ((c * k / 255) << 16) | ((m * k / 255) << 8) | (y * k / 255);
    }
  }
  jpeg_finish_decompress(&reader->info);
  return true;
}

// CMYK is converted by formula as it is read; only RGB profiles apply.
void applyJPEGProfile(const JPEGReader& reader, const std::vector<std::uint8_t>& profile,
                      cairo_surface_t* surface) {
  if (reader.info.out_color_space == JCS_CMYK) return;
  ColorProfile::convertToSRGB(profile, cairo_image_surface_get_data(surface),
                              int(reader.info.output_width), int(reader.info.output_height),
                              cairo_image_surface_get_stride(surface));
}

}  // namespace

bool RasterImageDecoder::isWithinLimits(std::uint64_t width, std::uint64_t height) {
  return width > 0 && height > 0 && width <= maximumSide && height <= maximumSide &&
         width * height <= maximumPixels;
}

std::optional<std::pair<std::uint64_t, std::uint64_t>> RasterImageDecoder::headerSize(
    std::span<const std::uint8_t> bytes) {
  // The header chunk comes first: length, "IHDR", width, height.
  if (looksLikePNG(bytes)) {
    if (bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
    return std::pair<std::uint64_t, std::uint64_t>(pngUInt32(bytes.data() + 16),
                                                   pngUInt32(bytes.data() + 20));
  }
  if (!looksLikeJPEG(bytes)) return std::nullopt;
  JPEGReader reader;
  startJPEGReader(reader, bytes);
  std::optional<std::pair<std::uint64_t, std::uint64_t>> size;
  if (readJPEGHeader(&reader)) size.emplace(reader.info.image_width, reader.info.image_height);
  jpeg_destroy_decompress(&reader.info);
  return size;
}

bool RasterImageDecoder::looksLikePNG(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

bool RasterImageDecoder::looksLikeJPEG(std::span<const std::uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

std::optional<RenderedImage> RasterImageDecoder::decodePNG(std::span<const std::uint8_t> bytes,
                                                           std::uint64_t pixelBudget) {
  if (!looksLikePNG(bytes) || !pngChunksLieWithin(bytes) || !pngImageDataCanFill(bytes))
    return std::nullopt;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
  if (!isWithinLimits(image.width, image.height) ||
      std::uint64_t(image.width) * image.height > pixelBudget) {
    png_image_free(&image);
    return std::nullopt;
  }
  image.format = littleEndian ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
  bool decoded = false;
  auto result = RenderedImage::draw(
      int(image.width), int(image.height), RenderedImage::Format::transparent, [&](cairo_t* cr) {
        cairo_surface_t* surface = cairo_get_target(cr);
        cairo_surface_flush(surface);
        std::uint8_t* pixels = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        decoded = png_image_finish_read(&image, nullptr, pixels, stride, nullptr) != 0;
        if (!decoded) return;
        if (const auto profile = ColorProfile::fromPNG(bytes))
          ColorProfile::convertToSRGB(*profile, pixels, int(image.width), int(image.height),
                                      stride);
        premultiplyRows(pixels, int(image.width), int(image.height), stride);
        cairo_surface_mark_dirty(surface);
      });
  png_image_free(&image);
  if (!decoded) return std::nullopt;
  return result;
}

std::optional<RenderedImage> RasterImageDecoder::decodeJPEG(std::span<const std::uint8_t> bytes,
                                                            std::uint64_t pixelBudget) {
  if (!looksLikeJPEG(bytes) || !jpegDataIsComplete(bytes, maximumScans)) return std::nullopt;
  JPEGReader reader;
  startJPEGReader(reader, bytes);

  std::optional<RenderedImage> result;
  if (readJPEGHeader(&reader) &&
      isWithinLimits(reader.info.image_width, reader.info.image_height) &&
      std::uint64_t(reader.info.image_width) * reader.info.image_height <= pixelBudget) {
    // Saved markers live only until the decompression finishes.
    const std::vector<std::uint8_t> profile = readJPEGProfile(&reader);
    std::vector<std::uint8_t> cmykRow(std::size_t(reader.info.image_width) * 4);
    bool decoded = false;
    result = RenderedImage::draw(int(reader.info.image_width), int(reader.info.image_height),
                                 RenderedImage::Format::transparent, [&](cairo_t* cr) {
                                   cairo_surface_t* surface = cairo_get_target(cr);
                                   cairo_surface_flush(surface);
                                   decoded = readJPEGPixels(
                                       &reader, cairo_image_surface_get_data(surface),
                                       cairo_image_surface_get_stride(surface), cmykRow.data());
                                   if (decoded) applyJPEGProfile(reader, profile, surface);
                                   cairo_surface_mark_dirty(surface);
                                 });
    if (!decoded) result.reset();
  }
  jpeg_destroy_decompress(&reader.info);
  return result;
}

}  // namespace pictova
