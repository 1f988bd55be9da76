#include <png.h>

#include "render/IconRenderer.h"

namespace pictova {

namespace {

void appendToBuffer(png_structp png, png_bytep bytes, png_size_t length) {
  auto* buffer = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  buffer->insert(buffer->end(), bytes, bytes + length);
}

std::uint8_t unpremultiplied(std::uint32_t component, std::uint32_t alpha) {
  return std::uint8_t((component * 255 + alpha / 2) / alpha);
}

// One row in PNG byte order: RGB, or RGBA with the alpha divided back out.
void convertRow(const RenderedImage& image, int y, bool opaque, std::vector<png_byte>& row) {
  std::size_t o = 0;
  for (int x = 0; x < image.width(); ++x) {
    const std::uint32_t p = image.pixel(x, y);
    const std::uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
    if (opaque) {
      row[o++] = png_byte(r);
      row[o++] = png_byte(g);
      row[o++] = png_byte(b);
    } else if (a == 0) {
      for (int i = 0; i < 4; ++i) row[o++] = 0;
    } else {
      row[o++] = unpremultiplied(r, a);
      row[o++] = unpremultiplied(g, a);
      row[o++] = unpremultiplied(b, a);
      row[o++] = png_byte(a);
    }
  }
}

// libpng reports errors by longjmp: nothing with a destructor may live in
// this frame between setjmp and the end.
bool writePNG(png_structp png, png_infop info, const RenderedImage& image,
              std::vector<png_byte>& row, std::vector<std::uint8_t>& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  const bool opaque = image.isOpaque();
  png_set_write_fn(png, &out, appendToBuffer, nullptr);
  png_set_IHDR(png, info, png_uint_32(image.width()), png_uint_32(image.height()), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_write_info(png, info);
  for (int y = 0; y < image.height(); ++y) {
    convertRow(image, y, opaque, row);
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> IconRenderer::encodePNG(const RenderedImage& image) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return std::nullopt;
  }
  std::vector<png_byte> row(std::size_t(image.width()) * (image.isOpaque() ? 3 : 4));
  std::vector<std::uint8_t> out;
  const bool written = writePNG(png, info, image, row, out);
  png_destroy_write_struct(&png, &info);
  if (!written) return std::nullopt;
  return out;
}

}  // namespace pictova
