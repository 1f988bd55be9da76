#include <gtest/gtest.h>
#include <png.h>

#include "render/RenderProbe.h"

namespace pictova {
namespace {

using namespace test;

struct DecodedPNG {
  png_uint_32 width = 0, height = 0;
  int colorType = -1;
  int interlace = -1;
  std::vector<png_byte> rgba;  // straight RGBA, as libpng reads it back
};

DecodedPNG decode(const std::vector<std::uint8_t>& bytes) {
  DecodedPNG out;
  // IHDR follows the 8-byte signature and the chunk's length and type.
  EXPECT_GE(bytes.size(), 33u);
  out.colorType = bytes[25];
  out.interlace = bytes[28];

  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    ADD_FAILURE() << image.message;
    return out;
  }
  image.format = PNG_FORMAT_RGBA;
  out.width = image.width;
  out.height = image.height;
  out.rgba.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr))
    ADD_FAILURE() << image.message;
  return out;
}

const png_byte* pixelAt(const DecodedPNG& png, int x, int y) {
  return &png.rgba[(std::size_t(y) * png.width + x) * 4];
}

TEST(PNGEncoding, OpaqueImageIsRGBWithoutAlpha) {
  const RenderedImage image =
      render(solidProject({0.2, 0.4, 0.6, 1}), 16, {}, RenderedImage::Format::opaque);
  const auto bytes = IconRenderer::encodePNG(image);
  ASSERT_TRUE(bytes);
  const DecodedPNG png = decode(*bytes);
  EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGB);
  EXPECT_EQ(png.interlace, PNG_INTERLACE_NONE);
  EXPECT_EQ(png.width, 16u);
  EXPECT_EQ(png.height, 16u);
  const png_byte* p = pixelAt(png, 3, 3);
  EXPECT_NEAR(p[0], 51, 1);
  EXPECT_NEAR(p[1], 102, 1);
  EXPECT_NEAR(p[2], 153, 1);
  EXPECT_EQ(p[3], 255);
}

TEST(PNGEncoding, TransparentImageIsRGBAWithStraightColours) {
  // Left half: red at alpha 0.5; right half: nothing.
  IconProject project = blankProject();
  IconLayer layer = shapeLayer(ShapeKind::roundedRectangle, 256, 512, 512, 1024, red);
  layer.cornerRadius = 0;
  layer.opacity = 0.5;
  project.layers.push_back(layer);
  const auto bytes = IconRenderer::encodePNG(render(project, 16));
  ASSERT_TRUE(bytes);
  const DecodedPNG png = decode(*bytes);
  EXPECT_EQ(png.colorType, PNG_COLOR_TYPE_RGB_ALPHA);
  EXPECT_EQ(png.interlace, PNG_INTERLACE_NONE);

  const png_byte* half = pixelAt(png, 2, 8);
  EXPECT_EQ(half[0], 255);  // un-premultiplied back to full red
  EXPECT_EQ(half[1], 0);
  EXPECT_EQ(half[2], 0);
  EXPECT_NEAR(half[3], 128, 1);

  const png_byte* clear = pixelAt(png, 13, 8);
  EXPECT_EQ(clear[3], 0);
}

TEST(PNGEncoding, FaintColoursSurviveTheRoundTrip) {
  // A dim colour at low alpha: its straight value must come back near the
  // original, not collapse to black.
  IconProject project = solidProject({0.4, 0.8, 0.2, 0.1});
  const auto bytes = IconRenderer::encodePNG(render(project, 4));
  ASSERT_TRUE(bytes);
  const png_byte* p = pixelAt(decode(*bytes), 1, 1);
  EXPECT_NEAR(p[0], 102, 14);
  EXPECT_NEAR(p[1], 204, 14);
  EXPECT_NEAR(p[2], 51, 14);
  EXPECT_NEAR(p[3], 26, 1);
}

}  // namespace
}  // namespace pictova
