// The PNG read-back of package verification: files every row of which
// decodes are accepted, with what libpng makes of them, and damaged ones are
// refused, including damage libpng lets through.
#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <functional>
#include <string>

#include "export/PNGFileReader.h"
#include "export/PackageBytes.h"
#include "render/IconRenderer.h"
#include "render/RenderedImage.h"

namespace pictova {
namespace {

using testing::appendBigEndian;
using testing::appendText;
using testing::ByteVector;

// ---- Building PNG files chunk by chunk ----

struct Chunk {
  // Four ASCII characters. Length and checksum are not stored, since appendChunk derives both when
  // the file is put together again.
  std::string type;
  ByteVector data;
};

// The CRC-32 that PNG uses, bit by bit with the reflected polynomial. `0u - (crc & 1u)` is all
// ones when the low bit is set and zero otherwise, so the polynomial is applied without a branch.
// No input at all gives 0.
std::uint32_t crc32(const std::uint8_t* data, std::size_t length) {
  std::uint32_t crc = 0xFFFFFFFF;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Needs four readable bytes at `p`. Widening before the shift matters: a byte of 0x80 or more
// shifted by 24 would not fit a signed int.
std::uint32_t bigEndian(const std::uint8_t* p) {
  return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

// Splits a file after its 8-byte signature. A chunk takes 12 bytes besides its data: length, type
// and checksum of 4 each. The length field is not compared with the end of the file, so the input
// must be well formed; checksums are dropped, not verified.
std::vector<Chunk> chunksOf(const ByteVector& png) {
  std::vector<Chunk> chunks;
  for (std::size_t offset = 8; offset + 12 <= png.size();) {
    const std::size_t length = bigEndian(&png[offset]);
    // Points at the chunk's data, so the four bytes just before it are the type.
    const auto data = png.begin() + std::ptrdiff_t(offset) + 8;
    chunks.push_back(
        {std::string(data - 4, data), ByteVector(data, data + std::ptrdiff_t(length))});
    offset += 12 + length;
  }
  return chunks;
}

// The length counts the data alone, while the checksum covers type and data but not the length,
// which is why `start` is taken after the length is written. A chunk with 3 bytes of data becomes
// 15 bytes.
void appendChunk(ByteVector& out, const Chunk& chunk) {
  appendBigEndian(out, chunk.data.size(), 4);
  const auto start = out.size();
  appendText(out, chunk.type);
  out.insert(out.end(), chunk.data.begin(), chunk.data.end());
  appendBigEndian(out, crc32(out.data() + start, out.size() - start), 4);
}

// Writes the signature and the chunks in the order given, without checking that order, so that
// tests can build files with chunks missing or misplaced.
ByteVector assemble(const std::vector<Chunk>& chunks) {
  ByteVector out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  for (const auto& chunk : chunks) appendChunk(out, chunk);
  return out;
}

// Checksums are computed anew after the edit. The damage made here is therefore found for what it
// is and not hidden behind a checksum error.
ByteVector edited(const ByteVector& png, const std::function<void(std::vector<Chunk>&)>& edit) {
  auto chunks = chunksOf(png);
  edit(chunks);
  return assemble(chunks);
}

// The first chunk must be the header. Its bytes, which the edits address by index, are width (0 to
// 3), height (4 to 7), bit depth (8), colour type (9), compression (10), filter (11) and interlace
// method (12).
ByteVector withHeader(const ByteVector& png, const std::function<void(ByteVector&)>& edit) {
  return edited(png, [&](std::vector<Chunk>& chunks) { edit(chunks.front().data); });
}

// Only the header changes; the image data keeps the rows it had, so claim and content disagree.
ByteVector withClaimedSize(const ByteVector& png, std::uint32_t width, std::uint32_t height) {
  return withHeader(png, [&](ByteVector& header) {
    ByteVector fields;
    appendBigEndian(fields, width, 4);
    appendBigEndian(fields, height, 4);
    std::copy(fields.begin(), fields.end(), header.begin());
  });
}

// The file with the checksum of its first chunk of `type` wrong.
ByteVector withBrokenChecksum(ByteVector png, std::string_view type) {
  // There is no end condition: `type` must occur in the file. Each step adds 12 bytes and the data
  // length, as in chunksOf.
  for (std::size_t offset = 8;; offset += 12 + bigEndian(&png[offset])) {
    if (std::string_view(reinterpret_cast<const char*>(&png[offset + 4]), 4) != type) continue;
    // This is the first checksum byte, right after the data. Flipping one bit is enough for a
    // mismatch.
    png[offset + 8 + bigEndian(&png[offset])] ^= 0x01;
    return png;
  }
}

// `size` must not exceed the number of bytes.
ByteVector prefix(const ByteVector& bytes, std::size_t size) {
  return ByteVector(bytes.begin(), bytes.begin() + std::ptrdiff_t(size));
}

// The image data chunks together carry one zlib stream, and the cuts between them have no meaning,
// so their data is simply joined.
ByteVector imageStream(const ByteVector& png) {
  ByteVector stream;
  for (const auto& chunk : chunksOf(png))
    if (chunk.type == "IDAT") stream.insert(stream.end(), chunk.data.begin(), chunk.data.end());
  return stream;
}

// The file with its image data replaced by `stream`, cut into chunks of
// `pieceSize` bytes.
ByteVector withImageData(const ByteVector& png, const ByteVector& stream,
                         std::size_t pieceSize = std::size_t(-1)) {
  return edited(png, [&](std::vector<Chunk>& chunks) {
    const auto first = std::find_if(chunks.begin(), chunks.end(),
                                    [](const Chunk& chunk) { return chunk.type == "IDAT"; });
    // Kept as an index because erasing invalidates the iterator. No image data chunk comes before
    // it, so the index still marks the same place afterwards.
    const auto position = first - chunks.begin();
    std::erase_if(chunks, [](const Chunk& chunk) { return chunk.type == "IDAT"; });
    std::vector<Chunk> pieces;
    // A stream of 200 bytes in pieces of 97 gives chunks of 97, 97 and 6. The default piece size
    // takes everything in the first round and moves `offset` past the end. An empty stream gives
    // no chunk at all.
    for (std::size_t offset = 0; offset < stream.size(); offset += pieceSize) {
      const auto end = stream.begin() + std::ptrdiff_t(std::min(stream.size(), offset + pieceSize));
      pieces.push_back({"IDAT", ByteVector(stream.begin() + std::ptrdiff_t(offset), end)});
    }
    chunks.insert(chunks.begin() + position, pieces.begin(), pieces.end());
  });
}

// The filtered rows a file's image data inflates to (the fixtures are small).
ByteVector inflatedRows(const ByteVector& png) {
  const auto stream = imageStream(png);
  ByteVector rows(1 << 20);
  // Goes in as the room available and comes back as the bytes written. Rows of more than 1 MiB
  // would fail the check; the largest fixture inflated here, 100 x 60 RGBA of 16 bits, needs 60 *
  // 801 = 48060.
  uLongf size = rows.size();
  EXPECT_EQ(uncompress(rows.data(), &size, stream.data(), stream.size()), Z_OK);
  rows.resize(size);
  return rows;
}

// zlib's stream of `rows`, with the full 32 KiB window.
ByteVector deflated(const ByteVector& rows) {
  // compressBound gives the worst case, so compress2 cannot run out of room; the vector is cut to
  // the real size below.
  ByteVector stream(compressBound(rows.size()));
  uLongf size = stream.size();
  EXPECT_EQ(compress2(stream.data(), &size, rows.data(), rows.size(), 9), Z_OK);
  stream.resize(size);
  // The low half, 8, means deflate; the high half, 7, means a window of 2 to the power 7 + 8, or
  // 32768 bytes. Tests that alter the stream's first bytes start from this header.
  EXPECT_EQ(stream[0], 0x78);
  return stream;
}

// `rows` includes the filter byte at the start of each row. The stream around them is valid with
// its own checksum, so a fault put into the rows is the only one in the file.
ByteVector withRows(const ByteVector& png, const ByteVector& rows) {
  return withImageData(png, deflated(rows));
}

// ---- Images written by libpng ----

struct Format {
  // The colour type as PNG numbers it: 0 grey, 2 RGB, 3 palette, 4 grey with alpha, 6 RGBA. The
  // depth is in bits per sample, or per index for a palette.
  int colorType;
  int depth;
  bool interlaced = false;
};

// Write callback for libpng; the I/O pointer is the vector handed to png_set_write_fn.
void appendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<ByteVector*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// libpng reports errors by longjmp: nothing with a destructor may be created
// in this frame.
bool writeWithLibpng(png_structp png, png_infop info, ByteVector& out, std::uint32_t width,
                     std::uint32_t height, Format format, std::size_t chunkSize, png_bytepp rows,
                     png_const_colorp palette, int paletteSize) {
  // A libpng error in one of the calls below lands here a second time with a nonzero value. The
  // caller owns `png` and `info` and destroys them in either case.
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, appendToVector, nullptr);
  // libpng sends out an image data chunk each time this buffer fills, so its size sets the chunk
  // size.
  png_set_compression_buffer_size(png, chunkSize);
  png_set_IHDR(png, info, width, height, format.depth, format.colorType,
               format.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  // A palette image needs its palette before png_write_info.
  if (format.colorType == 3) png_set_PLTE(png, info, palette, paletteSize);
  png_write_info(png, info);
  // Takes whole rows of the full image in both cases; for Adam7 libpng picks out the pixels of the
  // passes itself.
  png_write_image(png, rows);
  png_write_end(png, info);
  return true;
}

// A pattern busy enough for libpng to pick several row filters, its image
// data in chunks of `chunkSize` bytes.
ByteVector libpngWritten(std::uint32_t width, std::uint32_t height, Format format,
                         std::size_t chunkSize = 8192) {
  const int channels = format.colorType == 2   ? 3
                       : format.colorType == 4 ? 2
                       : format.colorType == 6 ? 4
                                               : 1;
  // Rounded up to whole bytes: 203 pixels of 1 bit take (203 + 7) / 8 = 26 bytes.
  const std::size_t rowBytes = (std::size_t(width) * channels * format.depth + 7) / 8;
  // All rows are allocated up front and never resized, so the pointers collected below stay valid.
  std::vector<ByteVector> rows(height, ByteVector(rowBytes));
  std::vector<png_bytep> rowPointers;
  for (std::uint32_t y = 0; y < height; ++y) {
    for (std::size_t x = 0; x < rowBytes; ++x)
      rows[y][x] = std::uint8_t((x * 7 + y * 13) ^ (x * y));
    rowPointers.push_back(rows[y].data());
  }
  // One entry for each index the depth can express, 4 for 2 bits, so whatever the pattern yields
  // is a valid index. The limit of 8 avoids 65536 entries for 16-bit formats, which do not use the
  // palette.
  std::vector<png_color> palette(std::size_t(1) << std::min(format.depth, 8));
  for (std::size_t i = 0; i < palette.size(); ++i)
    palette[i] = {png_byte(i), png_byte(255 - i), png_byte(i * 3)};
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  ByteVector out;
  const bool written = writeWithLibpng(png, info, out, width, height, format, chunkSize,
                                       rowPointers.data(), palette.data(), int(palette.size()));
  png_destroy_write_struct(&png, &info);
  EXPECT_TRUE(written) << "libpng could not write the fixture";
  return out;
}

// ---- Accepted ----

void expectAcceptedAsByLibpng(const ByteVector& png, const PNGFileReader::Info& expected,
                              const std::string& what) {
  // Both decoders must return the same result, so a failure shows which of the two departs from
  // it.
  EXPECT_EQ(PNGFileReader::decode(png), expected) << what;
  EXPECT_EQ(PNGFileReader::decodeWithLibpng(png), expected) << what;
}

TEST(PNGFileReaderTests, AcceptsEveryColourTypeDepthAndInterlacing) {
  // The odd widths of the narrow formats leave the last byte of a row partly filled: 203 pixels of
  // 1 bit are 25 bytes and 3 bits.
  const struct {
    const char* what;
    std::uint32_t width, height;
    Format format;
  } cases[] = {
      {"RGB", 100, 60, {2, 8}},
      {"RGBA", 100, 60, {6, 8}},
      {"RGB 16 bits", 100, 60, {2, 16}},
      {"RGBA 16 bits", 100, 60, {6, 16}},
      {"grey 1 bit", 203, 61, {0, 1}},
      {"grey 2 bits", 201, 60, {0, 2}},
      {"grey 4 bits", 199, 60, {0, 4}},
      {"grey", 100, 60, {0, 8}},
      {"grey 16 bits", 100, 60, {0, 16}},
      {"grey and alpha", 100, 60, {4, 8}},
      {"grey and alpha 16 bits", 100, 60, {4, 16}},
      {"palette 1 bit", 203, 60, {3, 1}},
      {"palette 2 bits", 100, 60, {3, 2}},
      {"palette 4 bits", 100, 60, {3, 4}},
      {"palette", 100, 60, {3, 8}},
      {"interlaced RGB", 100, 60, {2, 8, true}},
      {"interlaced RGBA 16 bits", 37, 23, {6, 16, true}},
      {"interlaced palette 2 bits", 37, 23, {3, 2, true}},
      {"interlaced grey 1 bit, 3 x 2: four passes empty", 3, 2, {0, 1, true}},
      {"interlaced, 1 x 1: six passes empty", 1, 1, {0, 8, true}},
  };
  for (const auto& c : cases) {
    // The colour type expected is the one stored in the file, so palette and grey images must not
    // be reported as RGB.
    const PNGFileReader::Info expected{c.width, c.height, c.format.colorType};
    const auto written = libpngWritten(c.width, c.height, c.format);
    // libpng narrows the zlib window of small images; ours is always whole.
    const auto fullWindow = withImageData(written, deflated(inflatedRows(written)));
    expectAcceptedAsByLibpng(written, expected, std::string(c.what) + ", as libpng wrote it");
    expectAcceptedAsByLibpng(fullWindow, expected, std::string(c.what) + ", full window");
    // Cuts every 97 bytes fall without regard to the stream's structure, so decoding has to carry
    // on from one chunk to the next.
    expectAcceptedAsByLibpng(withImageData(fullWindow, imageStream(fullWindow), 97), expected,
                             std::string(c.what) + ", in chunks of 97 bytes");
    expectAcceptedAsByLibpng(libpngWritten(c.width, c.height, c.format, 64), expected,
                             std::string(c.what) + ", in libpng's chunks of 64 bytes");
  }
}

TEST(PNGFileReaderTests, AcceptsOurEncodersImagesWithTheirBlankRowRuns) {
  const auto opaque = RenderedImage::draw(3, 2, RenderedImage::Format::opaque, [](cairo_t*) {});
  // The expected values are width, height and colour type: the opaque format is written as type 2,
  // the transparent one below as type 6.
  expectAcceptedAsByLibpng(IconRenderer::encodePNG(*opaque).value(), {3, 2, 2}, "opaque");
  expectAcceptedAsByLibpng(testing::pngBytes(64, 64), {64, 64, 6}, "half transparent");
  const auto banded =
      RenderedImage::draw(64, 600, RenderedImage::Format::transparent, [](cairo_t* cr) {
        // The bands cover rows 0 to 39, 250 to 289 and 540 to 579, which leaves blank runs of 210,
        // 250 and 20 rows, the last at the end of the image.
        for (int band : {0, 250, 540}) {
          cairo_set_source_rgba(cr, 0.1 * band / 60, 0.5, 0.8, 0.7);
          cairo_rectangle(cr, 3, band, 50, 40);
          cairo_fill(cr);
        }
      });
  expectAcceptedAsByLibpng(IconRenderer::encodePNG(*banded).value(), {64, 600, 6},
                           "blank-row runs between bands");
}

// ---- Refused ----

TEST(PNGFileReaderTests, RefusesDamagedFiles) {
  const auto written = libpngWritten(100, 60, {2, 8});
  // Packed again by deflated(), as withRows does for the damaged copies, so these differ from the
  // base in the damage alone.
  const auto base = withImageData(written, deflated(inflatedRows(written)));
  const auto rows = inflatedRows(base);
  // A filter byte and three bytes per pixel, 301 in all.
  const std::size_t rowBytes = 1 + 100 * 3;
  ASSERT_EQ(rows.size(), 60 * rowBytes);
  const auto stream = imageStream(base);

  const auto interlacedWritten = libpngWritten(100, 60, {2, 8, true});
  const auto interlaced =
      withImageData(interlacedWritten, deflated(inflatedRows(interlacedWritten)));
  // Each Adam7 pass has rows of its own with their own filter bytes. The last pass has full-width
  // rows, so the final `rowBytes` bytes are its last row and start with that row's filter byte.
  const auto interlacedRows = inflatedRows(interlaced);
  const auto palette = libpngWritten(100, 60, {3, 8});
  const auto grey = libpngWritten(100, 60, {0, 8});

  // Takes the bytes by value, so the original stays intact for the cases that follow.
  const auto modified = [](ByteVector bytes, const std::function<void(ByteVector&)>& edit) {
    edit(bytes);
    return bytes;
  };
  // Inserts before the first chunk of the type; without a match the chunk goes to the end.
  const auto insertedBefore = [](const ByteVector& png, std::string_view type, Chunk chunk) {
    return edited(png, [&](std::vector<Chunk>& chunks) {
      chunks.insert(std::find_if(chunks.begin(), chunks.end(),
                                 [&](const Chunk& c) { return c.type == type; }),
                    chunk);
    });
  };
  // A keyword, a zero byte and the text. The lowercase first letter of the type marks the chunk as
  // ancillary.
  const Chunk text{"tEXt", {'k', 0, 'v'}};

  // Cutting 12 bytes removes exactly IEND, which has no data. For the chunks apart, pieces of half
  // the stream plus one byte give two image data chunks; inserting at end() - 2, ahead of the
  // second of them and IEND, separates the two.
  const struct {
    const char* what;
    ByteVector bytes;
    bool libpngAccepts = false;  // damage libpng only warns about, or does not read
  } cases[] = {
      {"bad header checksum", withBrokenChecksum(base, "IHDR")},
      {"bad image data checksum", withBrokenChecksum(base, "IDAT")},
      {"bad IEND checksum", withBrokenChecksum(base, "IEND")},
      {"bad checksum of an ancillary chunk",
       withBrokenChecksum(insertedBefore(base, "IDAT", text), "tEXt"), true},
      {"cut in the signature", prefix(base, 5)},
      {"cut in the header", prefix(base, 20)},
      {"cut in the image data", prefix(base, base.size() / 2)},
      {"cut before IEND", prefix(base, base.size() - 12)},
      {"cut in IEND's checksum", prefix(base, base.size() - 1)},
      {"no IEND, an ancillary chunk last",
       edited(base, [&](std::vector<Chunk>& chunks) { chunks.back() = text; })},
      {"image data after IEND",
       edited(base,
              [&](std::vector<Chunk>& chunks) {
                // An empty chunk is enough, as its position alone is the damage.
                chunks.push_back({"IDAT", {}});
              }),
       true},
      {"image data chunks apart",
       edited(withImageData(base, stream, stream.size() / 2 + 1),
              [&](std::vector<Chunk>& chunks) { chunks.insert(chunks.end() - 2, text); })},
      {"no image data", edited(base,
                               [](std::vector<Chunk>& chunks) {
                                 std::erase_if(chunks,
                                               [](const Chunk& c) { return c.type == "IDAT"; });
                               })},
      {"header not first", edited(base, [&](std::vector<Chunk>& c) { c.insert(c.begin(), text); })},
      {"unknown critical chunk", insertedBefore(base, "IDAT", {"BLOB", {1, 2}})},
      {"chunk type not of letters", insertedBefore(base, "IDAT", {"t3Xt", {1, 2}})},
      {"unknown filter type",
       withRows(base, modified(rows, [&](ByteVector& r) { r[30 * rowBytes] = 5; }))},
      {"rows a byte short", withRows(base, prefix(rows, rows.size() - 1))},
      {"a row short", withRows(base, prefix(rows, rows.size() - rowBytes))},
      {"a byte more than the rows",
       withRows(base, modified(rows, [](ByteVector& r) { r.push_back(0); })), true},
      {"bad adler32", withImageData(base, modified(stream, [](ByteVector& s) { s.back() ^= 1; }))},
      {"stream cut before its adler32", withImageData(base, prefix(stream, stream.size() - 4))},
      {"bytes after the zlib stream",
       withImageData(base, modified(stream, [](ByteVector& s) { s.push_back(0); })), true},
      {"not zlib (deflate method 7)",
       withImageData(base, modified(stream, [](ByteVector& s) { s[0] = 0x77; }))},
      {"RGB of 4 bits", withHeader(base, [](ByteVector& h) { h[8] = 4; })},
      {"grey of 3 bits", withHeader(grey, [](ByteVector& h) { h[8] = 3; })},
      {"palette of 16 bits", withHeader(palette, [](ByteVector& h) { h[8] = 16; })},
      {"colour type 5", withHeader(base, [](ByteVector& h) { h[9] = 5; })},
      {"compression method 1", withHeader(base, [](ByteVector& h) { h[10] = 1; })},
      {"filter method 1", withHeader(base, [](ByteVector& h) { h[11] = 1; })},
      {"interlace method 2", withHeader(base, [](ByteVector& h) { h[12] = 2; })},
      {"header a byte long", withHeader(base, [](ByteVector& h) { h.push_back(0); })},
      {"zero width", withClaimedSize(base, 0, 60)},
      {"zero height", withClaimedSize(base, 100, 0)},
      {"more rows claimed than stored", withClaimedSize(base, 100, 61)},
      {"wider than the limit", withClaimedSize(base, 100'000, 1)},
      {"pixel count above the limit", withClaimedSize(base, 16'000, 16'000)},
      {"palette image without its palette", edited(palette,
                                                   [](std::vector<Chunk>& chunks) {
                                                     // The header still says colour type 3, so the
                                                     // indices in the rows have nothing to refer to.
                                                     std::erase_if(chunks, [](const Chunk& c) {
                                                       return c.type == "PLTE";
                                                     });
                                                   })},
      {"palette in a grey image", insertedBefore(grey, "IDAT", {"PLTE", {1, 2, 3}}), true},
      {"palette after the image data", insertedBefore(palette, "IEND", {"PLTE", {1, 2, 3}}), true},
      {"palette of 2 1/3 entries",
       edited(palette, [](std::vector<Chunk>& chunks) { chunks[1].data.resize(7); })},
      {"interlaced: unknown filter type in the first pass",
       withRows(interlaced, modified(interlacedRows, [](ByteVector& r) { r[0] = 7; }))},
      {"interlaced: unknown filter type in the last pass",
       withRows(interlaced,
                modified(interlacedRows, [&](ByteVector& r) { r[r.size() - rowBytes] = 5; }))},
      {"interlaced: last pass a row short",
       withRows(interlaced, prefix(interlacedRows, interlacedRows.size() - rowBytes))},
  };
  // The case with 2 1/3 entries cuts the chunk at index 1 to 7 bytes, two triples and one byte
  // over. It tests the palette only if that chunk is the palette.
  ASSERT_EQ(chunksOf(palette)[1].type, "PLTE");
  for (const auto& c : cases) {
    EXPECT_FALSE(PNGFileReader::decode(c.bytes)) << c.what;
    // libpng's verdict is fixed as well, so the flag records where decode is stricter than libpng.
    EXPECT_EQ(PNGFileReader::decodeWithLibpng(c.bytes).has_value(), c.libpngAccepts) << c.what;
  }
}

// A zlib stream may declare a window under 32 KiB (libpng does for small
// images). Inflating it with the whole window would accept references
// further back, which zlib refuses.
TEST(PNGFileReaderTests, StreamsWithASmallWindowAreReadAsZlibReadsThem) {
  const auto small = libpngWritten(8, 8, {2, 8});
  // The high half of the first byte is the window's exponent less 8. Below 7 the window is smaller
  // than 32 KiB, without which this case would test nothing new.
  ASSERT_LT(imageStream(small)[0] >> 4, 7);
  expectAcceptedAsByLibpng(small, {8, 8, 2}, "libpng's small image");

  // Every row the same, 301 bytes long: matches reach back one row.
  const auto written = libpngWritten(100, 60, {2, 8});
  auto rows = inflatedRows(written);
  // Copies the first filtered row, filter byte included, over each of the others. The pixels may
  // change, but only the repetition matters here.
  for (std::size_t y = 1; y < 60; ++y)
    std::copy_n(rows.begin(), 301, rows.begin() + std::ptrdiff_t(y * 301));
  auto stream = deflated(rows);
  expectAcceptedAsByLibpng(withImageData(written, stream), {100, 60, 2}, "the whole window");
  stream[0] = 0x08;  // a 256-byte window, with the header check bits to match
  // The two header bytes read as one number must be a multiple of 31: 0x081D is 2077, or 31 * 67.
  // With that right, only the distances can be refused, since 301 bytes back is beyond a window of
  // 256.
  stream[1] = 0x1D;
  EXPECT_FALSE(PNGFileReader::decode(withImageData(written, stream)));
  EXPECT_FALSE(PNGFileReader::decodeWithLibpng(withImageData(written, stream)));
}

}  // namespace
}  // namespace pictova
