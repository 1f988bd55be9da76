#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "render/PixelBufferPool.h"
#include "render/PixelDifference.h"
#include "render/RenderedImage.h"

namespace pictova {
namespace {

// A resized image must hold every byte Cairo's own scaled paint gives: the
// reference paints the source with plain Cairo calls.

using Format = RenderedImage::Format;

std::optional<RenderedImage> cairoResized(const RenderedImage& source, int size, Format format) {
  return RenderedImage::draw(size, size, format, [&](cairo_t* cr) {
    cairo_scale(cr, double(size) / source.width(), double(size) / source.height());
    cairo_set_source_surface(cr, source.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_paint(cr);
  });
}

// Noise in every channel, so that a weight, a phase or a rounding off by one
// shows, with hard edges: a clear band along the top and left edges, an
// opaque block reaching the bottom and right ones, and translucent noise
// between (opaque noise in an RGB24 source).
RenderedImage noiseImage(int width, int height, Format format) {
  return *RenderedImage::draw(width, height, format, [&](cairo_t* cr) {
    cairo_surface_t* surface = cairo_get_target(cr);
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::uint32_t state = 0x9e3779b9u ^ std::uint32_t(width * 7919 + height);
    for (int y = 0; y < height; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
      for (int x = 0; x < width; ++x) {
        state = state * 1664525u + 1013904223u;
        const std::uint32_t bits = state >> 8;
        std::uint32_t alpha = (bits >> 16) & 0xff;
        if (x < width / 8 || y < height / 8) alpha = 0;
        if (x > width * 3 / 4 && y > height * 2 / 3) alpha = 0xff;
        if (format == Format::opaque) alpha = 0xff;
        // Premultiplied: no channel above alpha.
        const std::uint32_t red = (bits & 0xff) * alpha / 0xff;
        const std::uint32_t green = ((bits >> 8) & 0xff) * alpha / 0xff;
        const std::uint32_t blue = ((bits ^ (bits >> 11)) & 0xff) * alpha / 0xff;
        row[x] = alpha << 24 | red << 16 | green << 8 | blue;
      }
    }
    cairo_surface_mark_dirty(surface);
  });
}

std::string resizeDifference(const RenderedImage& source, int size, Format format) {
  const auto fast = source.resized(size, format);
  const auto plain = cairoResized(source, size, format);
  if (!fast || !plain) return "not drawn";
  return firstDifference(*fast, *plain);
}

std::string formatName(Format format) {
  return format == Format::opaque ? "opaque" : "transparent";
}

// The export's canvases down to its sizes: integer and other factors, the
// same size, factors past Cairo's limit of 16 and below its 1/0.75, tiny and
// large targets, each source and target format.
TEST(ImageDownscale, MatchesCairosScaledPaintByteForByte) {
  struct Case {
    int source, target;
  };
  const Case cases[] = {
      {1024, 512}, {1024, 256},  {1024, 64},   {1024, 16}, {1024, 284},  {1024, 1000}, {1240, 388},
      {1240, 29},  {1240, 1240}, {1240, 1088}, {1200, 20}, {1088, 1088}, {1088, 1024}, {512, 48},
      {512, 341},  {384, 96},    {256, 29},    {256, 167}, {100, 7},     {64, 1},      {3, 2},
  };
  for (const Format sourceFormat : {Format::transparent, Format::opaque}) {
    for (const Case& c : cases) {
      const RenderedImage source = noiseImage(c.source, c.source, sourceFormat);
      for (const Format format : {Format::transparent, Format::opaque}) {
        SCOPED_TRACE(formatName(sourceFormat) + " " + std::to_string(c.source) + " to " +
                     formatName(format) + " " + std::to_string(c.target));
        EXPECT_EQ(resizeDifference(source, c.target, format), "");
      }
    }
  }
}

// Sources that are not square scale by a different factor each way, and
// targets from the pixel pool start cleared without being new to Cairo.
TEST(ImageDownscale, OtherSourcesAndTargetsMatchCairosScaledPaint) {
  for (const Format format : {Format::transparent, Format::opaque}) {
    SCOPED_TRACE(formatName(format));
    EXPECT_EQ(resizeDifference(noiseImage(300, 200, format), 64, format), "");
    EXPECT_EQ(resizeDifference(noiseImage(1024, 260, format), 256, format), "");
    EXPECT_EQ(resizeDifference(noiseImage(40, 300, format), 16, format), "");
    // Wider than the source: Cairo draws it.
    EXPECT_EQ(resizeDifference(noiseImage(40, 300, format), 64, format), "");
    const PixelBufferPool::Retention retention;
    const RenderedImage source = noiseImage(1024, 1024, format);
    for (int round = 0; round < 2; ++round) EXPECT_EQ(resizeDifference(source, 388, format), "");
  }
}

// A few opaque pixels scattered over a clear field make sums that fall
// exactly halfway between two channel values, which noise almost never does:
// they show a rounding off by one. 40 to 29 px goes through the plain loop,
// 64 to 29 through the paired one.
TEST(ImageDownscale, HalfwaySumsRoundLikeCairo) {
  for (const auto& [source, target] : {std::pair{40, 29}, std::pair{64, 29}}) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
      const auto sparse =
          *RenderedImage::draw(source, source, Format::transparent, [&](cairo_t* cr) {
            cairo_surface_t* surface = cairo_get_target(cr);
            cairo_surface_flush(surface);
            unsigned char* data = cairo_image_surface_get_data(surface);
            const int stride = cairo_image_surface_get_stride(surface);
            std::uint32_t state = seed * 2654435761u;
            for (int y = 0; y < source; ++y) {
              auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t(y) * stride);
              for (int x = 0; x < source; ++x) {
                state = state * 1664525u + 1013904223u;
                const std::uint32_t v = state >> 24;
                if ((state >> 20) % 3 == 0)
                  row[x] = 0xffu << 24 | v << 16 | (v ^ 0x55) << 8 | (v * 3 & 0xff);
              }
            }
            cairo_surface_mark_dirty(surface);
          });
      for (const Format format : {Format::transparent, Format::opaque}) {
        SCOPED_TRACE(std::to_string(source) + " to " + std::to_string(target) + " " +
                     formatName(format) + ", seed " + std::to_string(seed));
        EXPECT_EQ(resizeDifference(sparse, target, format), "");
      }
    }
  }
}

}  // namespace
}  // namespace pictova
