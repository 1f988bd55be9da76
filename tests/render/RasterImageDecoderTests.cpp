#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "TestPaths.h"
#include "render/ArtworkFixtures.h"
#include "render/JPEGMarkerScan.h"
#include "render/PNGChunkScan.h"
#include "render/RasterImageDecoder.h"
#include "render/RenderProbe.h"

namespace pictova::test {
namespace {

std::uint32_t crc32(const std::uint8_t* data, std::size_t size) {
  std::uint32_t crc = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

void appendBigEndian(std::vector<std::uint8_t>& bytes, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(std::uint8_t(value >> shift));
}

// A well-formed PNG header claiming width x height, with no pixel data.
Bytes pngClaiming(std::uint32_t width, std::uint32_t height) {
  std::vector<std::uint8_t> bytes{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  std::vector<std::uint8_t> chunk{'I', 'H', 'D', 'R'};
  appendBigEndian(chunk, width);
  appendBigEndian(chunk, height);
  chunk.insert(chunk.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  appendBigEndian(bytes, 13);
  bytes.insert(bytes.end(), chunk.begin(), chunk.end());
  appendBigEndian(bytes, crc32(chunk.data(), chunk.size()));
  return Bytes(std::move(bytes));
}

// The JPEG fixture with its frame header rewritten to claim width x height.
Bytes jpegClaiming(std::uint16_t width, std::uint16_t height) {
  const Bytes fixture = fixtureBytes("red-blue.jpg");
  std::vector<std::uint8_t> bytes(fixture.data(), fixture.data() + fixture.size());
  for (std::size_t i = 2; i + 9 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && (bytes[i + 1] == 0xC0 || bytes[i + 1] == 0xC2)) {
      bytes[i + 5] = std::uint8_t(height >> 8), bytes[i + 6] = std::uint8_t(height);
      bytes[i + 7] = std::uint8_t(width >> 8), bytes[i + 8] = std::uint8_t(width);
      break;
    }
  }
  return Bytes(std::move(bytes));
}

TEST(RasterImageDecoder, DimensionLimits) {
  const struct {
    std::uint64_t width, height;
    bool allowed;
  } cases[] = {
      {16'384, 4'096, true}, {16'385, 1, false},      {1, 16'385, false},
      {8'192, 8'192, true},  {16'384, 16'384, false},  // 256 megapixels
      {0, 10, false},        {60'000, 60'000, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RasterImageDecoder::isWithinLimits(c.width, c.height), c.allowed)
        << c.width << " x " << c.height;
}

TEST(RasterImageDecoder, HugeClaimsAreRefusedOnTheHeader) {
  // Decoding either would need 14 GB; refused before any pixel memory exists.
  EXPECT_FALSE(RasterImageDecoder::decodePNG(pngClaiming(60'000, 60'000).span()));
  EXPECT_FALSE(RasterImageDecoder::decodeJPEG(jpegClaiming(60'000, 60'000).span()));
  // The untouched fixture still decodes, so the refusal is the limit's.
  EXPECT_TRUE(RasterImageDecoder::decodeJPEG(fixtureBytes("red-blue.jpg").span()));

  IconProject project = blankProject();
  project.layers.push_back(
      artworkLayer(pngClaiming(60'000, 60'000), "huge.png", {512, 512, 1024, 1024, 0}));
  EXPECT_TRUE(colorNear(probe(render(project, 64), 512, 512), transparent));
}

TEST(RasterImageDecoder, PNGIsPremultipliedAndUpright) {
  const Bytes png = pngBytes(2, 2, [](cairo_t* cr) {
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(cr, 1, 0, 0, 0.5);
    cairo_rectangle(cr, 0, 0, 2, 1);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 1, 1);
    cairo_rectangle(cr, 0, 1, 2, 1);
    cairo_fill(cr);
  });
  const auto image = RasterImageDecoder::decodePNG(png.span());
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width(), 2);
  const std::uint32_t top = image->pixel(0, 0);
  EXPECT_NEAR(double(top >> 24), 128, 1);
  EXPECT_NEAR(double((top >> 16) & 0xFF), 128, 1);  // red scaled by its alpha
  EXPECT_EQ(image->pixel(1, 1), 0xFF0000FFu);
}

TEST(RasterImageDecoder, DamagedDataDecodesToNothing) {
  const Bytes png = pngBytes(8, 8, topAndBottom(8, 8, red, blue));
  std::vector<std::uint8_t> truncated(png.data(), png.data() + png.size() / 2);
  EXPECT_FALSE(RasterImageDecoder::decodePNG(truncated));
  EXPECT_FALSE(RasterImageDecoder::decodePNG(std::vector<std::uint8_t>{0x89, 'P', 'N', 'G'}));
  EXPECT_FALSE(RasterImageDecoder::decodeJPEG(std::vector<std::uint8_t>{0xFF, 0xD8, 0xFF, 0xE0}));
  EXPECT_FALSE(RasterImageDecoder::decodeJPEG(png.span()));
}

// A file of the raster decoders' fuzzing seed corpus.
std::vector<std::uint8_t> seedBytes(const std::string& name) {
  std::ifstream file(std::string(PICTOVA_SOURCE_DIR) + "/tests/fuzz/raster_image/" + name,
                     std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Every layout the decoders meet in practice still decodes after the checks
// that refuse data which cannot fill its image: interlacing, 16 bits, a
// palette with transparency, grey with alpha, CMYK, progressive scans,
// restart markers with chroma subsampling.
TEST(RasterImageDecoder, EveryLayoutOfTheSeedCorpusDecodes) {
  const struct {
    const char* name;
    int width, height;
  } cases[] = {
      {"interlaced-palette.png", 24, 16},
      {"interlaced-rgba.png", 24, 16},
      {"rgb16.png", 24, 16},
      {"rgba16.png", 24, 16},
      {"palette-trns.png", 24, 16},
      {"gray-alpha.png", 24, 16},
      {"palette.png", 0, 0},
      {"rgba.png", 0, 0},
      {"cmyk.jpg", 0, 0},
      {"cmyk-progressive.jpg", 32, 24},
      {"progressive.jpg", 0, 0},
      {"restart-420.jpg", 32, 24},
      {"baseline.jpg", 0, 0},
      {"gray.jpg", 0, 0},
  };
  for (const auto& c : cases) {
    const auto bytes = seedBytes(c.name);
    ASSERT_FALSE(bytes.empty()) << c.name;
    const auto image = RasterImageDecoder::looksLikePNG(bytes)
                           ? RasterImageDecoder::decodePNG(bytes)
                           : RasterImageDecoder::decodeJPEG(bytes);
    ASSERT_TRUE(image) << c.name;
    if (c.width > 0) {
      EXPECT_EQ(image->width(), c.width) << c.name;
      EXPECT_EQ(image->height(), c.height) << c.name;
    }
    // A budget below the image's pixels refuses it.
    const std::uint64_t pixels = std::uint64_t(image->width()) * image->height();
    EXPECT_FALSE(RasterImageDecoder::looksLikePNG(bytes)
                     ? RasterImageDecoder::decodePNG(bytes, pixels - 1)
                     : RasterImageDecoder::decodeJPEG(bytes, pixels - 1))
        << c.name;
  }
}

// Data that cannot be all there is refused before libpng or libjpeg sets the
// image aside: a JPEG without its end, a PNG whose compressed rows are fewer
// than the smallest deflate could make of the image.
TEST(RasterImageDecoder, DataThatCannotFillTheImageIsRefused) {
  const auto jpeg = seedBytes("restart-420.jpg");
  const std::vector<std::uint8_t> withoutEnd(jpeg.begin(), jpeg.end() - 2);
  EXPECT_FALSE(jpegDataIsComplete(withoutEnd, 1000));
  EXPECT_TRUE(jpegDataIsComplete(jpeg, 1000));
  EXPECT_FALSE(jpegDataIsComplete(jpeg, 0));  // more scans than allowed
  std::vector<std::uint8_t> trailing = jpeg;
  trailing.insert(trailing.end(), {0x00, 0x12});
  EXPECT_TRUE(jpegDataIsComplete(trailing, 1000));

  const Bytes png = pngBytes(64, 64, topAndBottom(64, 64, red, blue));
  EXPECT_TRUE(pngImageDataCanFill(png.span()));
  std::vector<std::uint8_t> claimingMore(png.data(), png.data() + png.size());
  claimingMore[16] = 0x40;  // 64 -> 0x40000040 pixels wide
  EXPECT_FALSE(pngImageDataCanFill(claimingMore));
}

TEST(SVGArtwork, AHugeDeclaredSizeIsDrawnAsVectorsIntoTheFrame) {
  IconProject project = blankProject();
  IconLayer svg = artworkLayer(
      textBytes(
          R"(<svg xmlns="http://www.w3.org/2000/svg" width="1e9" height="1e9" viewBox="0 0 10 10"><rect width="10" height="10" fill="#f00"/></svg>)"),
      "huge.svg", {512, 512, 512, 512, 0});
  svg.svgFillMode = SVGFillMode::original;
  project.layers.push_back(svg);
  const auto image = render(project, 128);
  EXPECT_TRUE(colorNear(probe(image, 512, 512), red));
  EXPECT_TRUE(colorNear(probe(image, 300, 300), red));
  EXPECT_TRUE(colorNear(probe(image, 200, 200), transparent));
}

}  // namespace
}  // namespace pictova::test
