/*
 * Builds the test inputs in memory, either as text glued together or as PNG bytes written chunk by
 * chunk; only the JPEG starts from a sample file in the source tree. The PNG builders share one
 * path: a signature and header, then data and end chunks, each appended with its length and
 * checksum already final. Nothing is patched afterwards, so chunks must be appended in file order.
 * Sizes claimed in a header are independent of the data that follows, which lets a tiny file claim
 * a huge image.
 */
#include "hardening/HostileInputs.h"

#include <array>
#include <cmath>
#include <fstream>
#include <iterator>

#include <zlib.h>

#include "TestPaths.h"
#include "model/Base64.h"

namespace pictova::test {

namespace {

// Computes the CRC-32 that PNG chunks carry, one table lookup per byte. The table is built on the
// first call and kept for later ones.
std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  static const auto table = [] {
    std::array<std::uint32_t, 256> t{};
    for (std::uint32_t n = 0; n < 256; ++n) {
      std::uint32_t c = n;
      // Performs the eight single-bit steps for one byte value in advance, so the main loop can
      // take a whole byte at a time.
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  std::uint32_t c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

// Writes the highest byte first, as PNG expects: 20,000 is 0x4E20 and becomes 00 00 4E 20.
void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(std::uint8_t(value >> shift));
}

// The length counts the payload alone, while the checksum covers the type and the payload but not
// the length; that is why the start is noted after the length is written. The type must have at
// least four characters.
void appendChunk(std::vector<std::uint8_t>& out, const char* type,
                 const std::vector<std::uint8_t>& payload) {
  appendBigEndian(out, std::uint32_t(payload.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), payload.begin(), payload.end());
  appendBigEndian(out, crc32(out.data() + start, out.size() - start));
}

// The signature and header of an 8-bit PNG of `colourType` (0 grey, 6 RGBA),
// not interlaced.
std::vector<std::uint8_t> pngStart(std::uint32_t width, std::uint32_t height,
                                   std::uint8_t colourType) {
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  appendBigEndian(header, width);
  appendBigEndian(header, height);
  // With the two 4-byte sizes these five bytes make the 13-byte header payload. The 8 is the bit
  // depth.
  header.insert(header.end(), {8, colourType, 0, 0, 0});
  appendChunk(png, "IHDR", header);
  return png;
}

}  // namespace

std::string repeated(const std::string& head, const std::string& unit, std::size_t count) {
  std::string text = head;
  text.reserve(head.size() + unit.size() * count);
  for (std::size_t i = 0; i < count; ++i) text += unit;
  return text;
}

std::string quadraticBlowupSVG(std::size_t entityBytes, std::size_t references) {
  return "<?xml version=\"1.0\"?>\n<!DOCTYPE svg [\n<!ENTITY a \"" + std::string(entityBytes, 'a') +
         "\">\n]>\n<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 10 10\"><text>" +
         repeated("", "&a;", references) + "</text></svg>\n";
}

// Point i lies at (i % 997, 7i % 991), so y rises by 7 a step and falls back after about 141
// points: i = 141 gives 987 and i = 142 gives 3. The first point is the M command, so the loop
// starts at 1.
std::string svgWithZigZagPath(std::size_t points) {
  std::string path = "M0 0";
  for (std::size_t i = 1; i < points; ++i)
    path += " L" + std::to_string(i % 997) + " " + std::to_string((i * 7) % 991);
  return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1000 1000'><path d='" + path +
         "'/></svg>";
}

std::string svgWithStar(int points) {
  std::string path = "M";
  for (int i = 0; i < points; ++i) {
    // Steps half way round each time: 5 points visit corners 0, 2, 4, 1, 3. An odd count reaches
    // every corner once, but an even one does not: 6 points only alternate between corners 0 and
    // 3. The product is an int, which bounds the count to roughly 65,000.
    const double angle = 2 * 3.141592653589793 * ((i * (points / 2)) % points) / points;
    path += (i ? " L" : "") + std::to_string(int(500 + 480 * std::cos(angle))) + " " +
            std::to_string(int(500 + 480 * std::sin(angle)));
  }
  return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1000 1000'><path d='" + path +
         "Z'/></svg>";
}

std::vector<std::uint8_t> progressiveJPEGClaiming(std::uint16_t width, std::uint16_t height) {
  std::ifstream in(std::string(PICTOVA_SOURCE_DIR) + "/tests/fuzz/raster_image/progressive.jpg",
                   std::ios::binary);
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                  std::istreambuf_iterator<char>()};
  // The start-of-frame marker of a progressive image: height, then width.
  for (std::size_t i = 2; i + 9 < bytes.size(); ++i) {
    // After the two marker bytes come two of length and one of precision, so height starts at
    // offset 5 and width at 7. If the marker is not found, the bytes are returned unchanged.
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC2) {
      bytes[i + 5] = std::uint8_t(height >> 8), bytes[i + 6] = std::uint8_t(height);
      bytes[i + 7] = std::uint8_t(width >> 8), bytes[i + 8] = std::uint8_t(width);
      break;
    }
  }
  return bytes;
}

std::vector<std::uint8_t> cutOffProgressiveJPEG() {
  auto bytes = progressiveJPEGClaiming(16384, 4096);
  // The subtraction is unsigned, so the sample must be at least 20 bytes long.
  bytes.resize(bytes.size() - 20);
  return bytes;
}

std::vector<std::uint8_t> blackPNG(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> png = pngStart(width, height, 0);

  // Each row: filter type 0 and `width` zero bytes, all zero.
  const std::vector<std::uint8_t> row(std::size_t(width) + 1, 0);
  std::vector<std::uint8_t> compressed;
  std::vector<std::uint8_t> buffer(1 << 16);
  z_stream stream{};
  // Runs of zeros: run-length matching packs them as tightly, and fast.
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 15, 9, Z_RLE);
  // Runs one pass more than there are rows: the extra pass supplies no input and asks deflate to
  // finish the stream.
  for (std::uint32_t y = 0; y <= height; ++y) {
    const bool last = y == height;
    stream.next_in = const_cast<std::uint8_t*>(row.data());
    stream.avail_in = last ? 0 : uInt(row.size());
    // A completely filled buffer may mean that more output is waiting, so deflate is called again
    // until it leaves room to spare.
    do {
      stream.next_out = buffer.data();
      stream.avail_out = uInt(buffer.size());
      deflate(&stream, last ? Z_FINISH : Z_NO_FLUSH);
      compressed.insert(compressed.end(), buffer.data(),
                        buffer.data() + (buffer.size() - stream.avail_out));
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  appendChunk(png, "IDAT", compressed);
  appendChunk(png, "IEND", {});
  return png;
}

std::string svgEmbedding(const std::vector<std::uint8_t>& bytes, const std::string& mediaType) {
  const std::string base64 = base64Encoded(bytes);
  std::string wrapped;
  for (std::size_t i = 0; i < base64.size(); i += 76) wrapped += base64.substr(i, 76) + "\n";
  return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' "
         "viewBox='0 0 100 100'><image width='100' height='100' xlink:href='data:" +
         mediaType + ";base64," + wrapped + "'/></svg>";
}

std::vector<std::uint8_t> pngClaiming(std::uint32_t width, std::uint32_t height) {
  // Colour type 6 means four bytes a pixel, so a claim of 16,384 x 4,096 stands for 268,435,456
  // bytes.
  std::vector<std::uint8_t> png = pngStart(width, height, 6);
  appendChunk(png, "IDAT", {0x78, 0x9C, 0x63, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01});
  appendChunk(png, "IEND", {});
  return png;
}

std::string deeplyNestedProjectJson(std::size_t depth) {
  // The brackets balance, so the depth is the only unusual thing about the text. A depth of
  // 200,000 gives 400,011 characters.
  return "{\"layers\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

std::vector<std::uint8_t> bytesOf(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace pictova::test
