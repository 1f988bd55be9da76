#include <gtest/gtest.h>
#include <png.h>
#include <xxhash.h>

#include <array>
#include <cstring>
#include <thread>
#include <vector>

#include "render/PNGEncodingBuffers.h"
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
  const auto decoded = decode(*bytes);
  const png_byte* p = pixelAt(decoded, 1, 1);
  EXPECT_NEAR(p[0], 102, 14);
  EXPECT_NEAR(p[1], 204, 14);
  EXPECT_NEAR(p[2], 51, 14);
  EXPECT_NEAR(p[3], 26, 1);
}

// Straight RGBA of a premultiplied pixel word, rounded as the encoder does.
std::array<int, 4> straight(std::uint32_t p) {
  const int a = int(p >> 24);
  if (a == 0) return {0, 0, 0, 0};
  auto channel = [a](std::uint32_t c) { return int((c * 255 + a / 2) / a); };
  return {channel((p >> 16) & 0xFF), channel((p >> 8) & 0xFF), channel(p & 0xFF), a};
}

// Noise, flat runs, vertical stripes and gradients, at an odd size, give
// every row filter rows it wins on; empty rows between them (transparent, or
// black when opaque) are filtered apart from the rest.
std::optional<RenderedImage> busyImage(RenderedImage::Format format) {
  return RenderedImage::draw(97, 61, format, [](cairo_t* cr) {
    std::uint32_t seed = 12345;
    auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
    for (int y = 0; y < 61; ++y)
      for (int x = 0; x < 97 && (y < 20 || y >= 24); ++x) {
        const bool noisy = y < 20;
        const bool striped = y >= 40;
        cairo_set_source_rgba(cr, noisy ? (next() % 256) / 255.0 : x / 96.0,
                              striped ? (x % 2) : (next() % 3) / 2.0, y / 60.0,
                              noisy ? (next() % 256) / 255.0 : 0.25 + (x % 4) / 4.0);
        cairo_rectangle(cr, x, y, 1, 1);
        cairo_fill(cr);
      }
  });
}

// The pixels of `image` that its PNG decodes to wrongly (all of them when
// it does not decode to its size).
int mismatchesAfterRoundTrip(const RenderedImage& image) {
  const auto bytes = IconRenderer::encodePNG(image);
  if (!bytes) return image.width() * image.height();
  const DecodedPNG png = decode(*bytes);
  if (png.width != std::uint32_t(image.width()) || png.height != std::uint32_t(image.height()))
    return image.width() * image.height();
  int mismatches = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const auto expected = straight(image.pixel(x, y));
      const png_byte* p = pixelAt(png, x, y);
      const int alpha = image.isOpaque() ? 255 : expected[3];
      const bool visible = alpha > 0;
      if ((visible && (p[0] != expected[0] || p[1] != expected[1] || p[2] != expected[2])) ||
          p[3] != alpha)
        ++mismatches;
    }
  return mismatches;
}

TEST(PNGEncoding, EveryPixelOfBusyImagesComesBackExactly) {
  for (auto format : {RenderedImage::Format::opaque, RenderedImage::Format::transparent}) {
    const auto image = busyImage(format);
    ASSERT_TRUE(image);
    EXPECT_EQ(mismatchesAfterRoundTrip(*image), 0)
        << (image->isOpaque() ? "opaque" : "transparent");
  }
}

// Runs of blank rows (transparent, or black when opaque) at least a deflate
// window long are written apart from the rows around them, which are
// compressed as separate streams and joined: wherever the runs fall, and
// whatever blocks the rows between compress to (noise is stored as it is),
// the image must come back exactly.
TEST(PNGEncoding, ImagesWithBlankRowsComeBackExactly) {
  struct Band {
    int first, end;
  };
  const struct {
    const char* name;
    int width, height;
    RenderedImage::Format format;
    bool noisy;
    std::vector<Band> bands;  // the rows drawn on; the others are blank
  } cases[] = {
      {"blank rows below", 64, 400, RenderedImage::Format::transparent, false, {{0, 100}}},
      {"blank rows above and below",
       64,
       600,
       RenderedImage::Format::transparent,
       true,
       {{250, 300}}},
      {"a long blank run between",
       64,
       600,
       RenderedImage::Format::transparent,
       true,
       {{0, 50}, {300, 350}}},
      {"a short blank run between",
       64,
       300,
       RenderedImage::Format::transparent,
       false,
       {{0, 100}, {150, 300}}},
      {"one row drawn on", 64, 400, RenderedImage::Format::transparent, false, {{200, 201}}},
      {"all blank", 64, 300, RenderedImage::Format::transparent, false, {}},
      {"black rows, opaque", 64, 600, RenderedImage::Format::opaque, true, {{250, 300}}},
      {"one pixel wide",
       1,
       20000,
       RenderedImage::Format::transparent,
       false,
       {{5000, 5003}, {15000, 15001}}},
  };
  for (const auto& c : cases) {
    const auto image = RenderedImage::draw(c.width, c.height, c.format, [&](cairo_t* cr) {
      cairo_surface_t* surface = cairo_get_target(cr);
      cairo_surface_flush(surface);
      std::uint8_t* data = cairo_image_surface_get_data(surface);
      const int stride = cairo_image_surface_get_stride(surface);
      std::uint32_t seed = 2024;
      auto next = [&seed] { return (seed = seed * 1103515245 + 12345) >> 16; };
      for (const Band& band : c.bands)
        for (int y = band.first; y < band.end; ++y)
          for (int x = 0; x < c.width; ++x) {
            const std::uint32_t alpha = c.noisy ? 1 + next() % 255 : 255 - std::uint32_t(x % 200);
            const auto channel = [&](std::uint32_t smooth) {
              return (c.noisy ? next() : smooth) % (alpha + 1);
            };
            const std::uint32_t p = alpha << 24 | channel(std::uint32_t(y)) << 16 |
                                    channel(std::uint32_t(x)) << 8 | channel(std::uint32_t(x + y));
            std::memcpy(data + std::size_t(y) * std::size_t(stride) + std::size_t(x) * 4, &p, 4);
          }
      cairo_surface_mark_dirty(surface);
    });
    ASSERT_TRUE(image) << c.name;
    EXPECT_EQ(mismatchesAfterRoundTrip(*image), 0) << c.name;
  }
}

// The row filters and compression settings decide the files' bytes, which
// the size of every export depends on: faster filtering must still make the
// same choices. The busy images' hashes are of the bytes libdeflate's level 6
// makes of them (level 7 before); the shadowed ones, flat, keep level 7 and
// the bytes they have always had.
TEST(PNGEncoding, BytesStayThoseOfTheChosenFiltersAndLevel) {
  const struct {
    const char* name;
    std::optional<RenderedImage> image;
    std::uint64_t hash;
  } cases[] = {
      {"busy opaque", busyImage(RenderedImage::Format::opaque), 0x1cdd772327ad4a7eu},
      {"busy transparent", busyImage(RenderedImage::Format::transparent), 0x0c812e041e7d626cu},
      {"shadowed opaque", render(innerShadowedProject(), 300, {}, RenderedImage::Format::opaque),
       0x2d74346ee07f46f6u},
      {"shadowed transparent", render(innerShadowedProject(), 301), 0xb2bae4d0f966277cu},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(c.image) << c.name;
    const auto bytes = IconRenderer::encodePNG(*c.image);
    ASSERT_TRUE(bytes) << c.name;
    EXPECT_EQ(XXH3_64bits(bytes->data(), bytes->size()), c.hash) << c.name;
  }
}

TEST(PNGEncoding, PlainAreasAreCompressedNotStored) {
  const RenderedImage image =
      render(solidProject({0.2, 0.4, 0.6, 1}), 1024, {}, RenderedImage::Format::opaque);
  const auto bytes = IconRenderer::encodePNG(image);
  ASSERT_TRUE(bytes);
  // Stored, the rows alone would take over 3 MB.
  EXPECT_LT(bytes->size(), 20'000u);
  EXPECT_EQ(decode(*bytes).width, 1024u);
}

// Encoders reuse their working memory from image to image and thread to
// thread: what a larger image left behind must never reach a smaller one's
// bytes, and freeing it between images changes nothing.
TEST(PNGEncoding, BytesDoNotDependOnTheBuffersAnEncodeGets) {
  std::vector<RenderedImage> images;
  for (int size : {300, 17, 1024, 64, 5}) {
    images.push_back(render(solidProject({0.2, 0.4, 0.6, 0.5}), size));
    images.push_back(
        render(solidProject({0.9, 0.1, 0.3, 1}), size, {}, RenderedImage::Format::opaque));
  }
  std::vector<std::vector<std::uint8_t>> first;
  for (const auto& image : images) first.push_back(IconRenderer::encodePNG(image).value());
  releasePNGEncodingBuffers();
  // Largest last this time, on several threads at once.
  std::vector<std::thread> threads;
  std::vector<std::vector<std::uint8_t>> again(images.size());
  for (std::size_t t = 0; t < 3; ++t)
    threads.emplace_back([&, t] {
      for (std::size_t i = images.size(); i-- > 0;)
        if (i % 3 == t) again[i] = IconRenderer::encodePNG(images[i]).value();
    });
  for (auto& thread : threads) thread.join();
  for (std::size_t i = 0; i < images.size(); ++i) {
    EXPECT_EQ(again[i], first[i]) << "image " << i;
    EXPECT_EQ(decode(first[i]).width, std::uint32_t(images[i].width()));
  }
}

// An image encoded centred on a wider or taller canvas has the bytes of that
// canvas drawn with the image on it and encoded, the margins split as the
// image placement splits them (the odd pixel to the right and the top).
TEST(PNGEncoding, CentredOnACanvasIsTheCanvasDrawnAndEncoded) {
  const struct {
    int width, height;
  } canvases[] = {{97, 61}, {160, 61}, {97, 100}, {200, 151}, {98, 62}};
  for (auto format : {RenderedImage::Format::opaque, RenderedImage::Format::transparent}) {
    const auto image = busyImage(format);
    ASSERT_TRUE(image);
    for (const auto& canvas : canvases) {
      const int left = (canvas.width - 97) / 2;
      const int top = canvas.height - (canvas.height - 61) / 2 - 61;
      const auto drawn = RenderedImage::draw(
          canvas.width, canvas.height, RenderedImage::Format::transparent, [&](cairo_t* cr) {
            cairo_set_source_surface(cr, image->surface(), left, top);
            cairo_paint(cr);
          });
      ASSERT_TRUE(drawn);
      EXPECT_EQ(IconRenderer::encodePNG(*image, canvas.width, canvas.height),
                IconRenderer::encodePNG(*drawn))
          << canvas.width << " x " << canvas.height << (image->isOpaque() ? " opaque" : "");
    }
  }
  EXPECT_FALSE(IconRenderer::encodePNG(*busyImage(RenderedImage::Format::opaque), 96, 61));
}

}  // namespace
}  // namespace pictova
