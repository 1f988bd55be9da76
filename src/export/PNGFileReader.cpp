/*
 * Decides whether bytes form a complete PNG and reports its size and colour type. Decoding checks
 * the chunks first and then the inflated image data; only a stream with a small window goes on to
 * libpng, which reads from memory into one reused row. libpng's errors arrive by longjmp, so its
 * structs, the input and the row buffer belong to decodeWithLibpng, outside the frame the jump
 * returns to.
 */
#include "export/PNGFileReader.h"

#include <png.h>

#include <vector>

#include "export/PNGChunkLayout.h"
#include "export/PNGImageDataCheck.h"
#include "render/PNGChunkScan.h"
#include "render/RasterImageDecoder.h"

namespace pictova {

namespace {

struct MemoryInput {
  std::span<const std::uint8_t> bytes;
  std::size_t position = 0;
};

void readFromMemory(png_structp png, png_bytep out, png_size_t length) {
  auto* input = static_cast<MemoryInput*>(png_get_io_ptr(png));
  // The position never passes the end, so the subtraction cannot wrap. png_error does not return,
  // so the copy below stays within the input.
  if (length > input->bytes.size() - input->position) png_error(png, "truncated PNG");
  std::copy_n(input->bytes.data() + input->position, length, out);
  input->position += length;
}

// A damaged file is an expected answer here, not something to print.
[[noreturn]] void quietError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void quietWarning(png_structp, png_const_charp) {}

// libpng reports errors by longjmp: nothing with a destructor may be created
// in this frame between setjmp and the end.
bool readPNG(png_structp png, png_infop info, MemoryInput& input, std::vector<png_byte>& row,
             PNGFileReader::Info& result) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &input, readFromMemory);
  png_set_user_limits(png, RasterImageDecoder::maximumSide, RasterImageDecoder::maximumSide);
  png_read_info(png, info);
  const png_uint_32 width = png_get_image_width(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  if (!RasterImageDecoder::isWithinLimits(width, height)) return false;
  result = {width, height, png_get_color_type(png, info)};

  // Gives 7 for an interlaced image and 1 otherwise, and has to come before png_read_update_info.
  // Each pass below visits all rows; their pixels are overwritten, since only success matters.
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  row.resize(png_get_rowbytes(png, info));
  for (int pass = 0; pass < passes; ++pass)
    for (png_uint_32 y = 0; y < height; ++y) png_read_row(png, row.data(), nullptr);
  // Reads on to IEND, so a file cut off after its last row still fails.
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

std::optional<PNGFileReader::Info> PNGFileReader::decode(std::span<const std::uint8_t> bytes) {
  const auto layout = PNGChunkLayout::read(bytes);
  if (!layout) return std::nullopt;
  switch (checkPNGImageData(*layout)) {
    case PNGImageDataVerdict::fillsEveryRow:
      return Info{layout->header.width, layout->header.height, layout->header.colorType};
    case PNGImageDataVerdict::smallWindow:
      return decodeWithLibpng(bytes);
    case PNGImageDataVerdict::damaged:
      break;
  }
  return std::nullopt;
}

std::optional<PNGFileReader::Info> PNGFileReader::decodeWithLibpng(
    std::span<const std::uint8_t> bytes) {
  if (!pngChunksLieWithin(bytes)) return std::nullopt;
  png_structp png =
      png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, quietError, quietWarning);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return std::nullopt;
  }
  MemoryInput input{bytes};
  std::vector<png_byte> row;
  Info result;
  const bool decoded = readPNG(png, info, input, row, result);
  // A normal return and a jump both lead here, so the structs are freed once on either path.
  png_destroy_read_struct(&png, &info, nullptr);
  // The result may already hold the header's values when a later row fails, so it counts only
  // after success.
  if (!decoded) return std::nullopt;
  return result;
}

}  // namespace pictova
