#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "render/RasterArtwork.h"

namespace pictova {
namespace {

RenderedImage bitmap(int width, int height, const std::function<void(cairo_t*)>& draw) {
  auto image = RenderedImage::draw(width, height, RenderedImage::Format::transparent, draw);
  EXPECT_TRUE(image);
  return *image;
}

TEST(RasterArtwork, UsableHalvingsKeepAPixelPerDevicePixel) {
  struct Case {
    double scaleX, scaleY;
    int width, height;
    int halvings;
  };
  const Case cases[] = {
      {1, 1, 2000, 2000, 0},        // drawn at its own size
      {3, 3, 2000, 2000, 0},        // enlarged
      {0.51, 0.51, 2000, 2000, 0},  // one halving would drop below a pixel per pixel
      {0.5, 0.5, 2000, 2000, 1},
      {0.17, 0.17, 2000, 2000, 2},  // 2000 px into 340: 500 px, then filtered
      {0.1, 0.6, 2000, 2000, 0},    // squeezed one way, stretched the other
      {0.001, 0.001, 8, 1, 3},      // halved down to a single pixel and no further
      {0.001, 0.001, 1, 1, 0},
      {0, 0, 2000, 2000, 0},  // a collapsed or broken transform draws the full bitmap
      {NAN, 0.1, 2000, 2000, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RasterArtwork::usableHalvings(c.scaleX, c.scaleY, c.width, c.height), c.halvings)
        << c.scaleX << " x " << c.scaleY << " on " << c.width << " x " << c.height;
}

TEST(RasterArtwork, HalvingAveragesBlocksAndPairsAnOddEdgeWithItself) {
  // 3 x 2: columns opaque red, transparent, half-transparent blue.
  const auto image = bitmap(3, 2, [](cairo_t* cr) {
    cairo_set_source_rgba(cr, 1, 0, 0, 1);
    cairo_rectangle(cr, 0, 0, 1, 2);
    cairo_fill(cr);
    cairo_set_source_rgba(cr, 0, 0, 1, 0.5);
    cairo_rectangle(cr, 2, 0, 1, 2);
    cairo_fill(cr);
  });
  const auto half = RasterArtwork::halved(image);
  ASSERT_TRUE(half);
  ASSERT_EQ(half->width(), 2);
  ASSERT_EQ(half->height(), 1);
  EXPECT_EQ(half->pixel(0, 0), 0x80800000u);  // red and nothing: half coverage
  EXPECT_EQ(half->pixel(1, 0), image.pixel(2, 0));
  EXPECT_FALSE(RasterArtwork::halved(bitmap(1, 1, [](cairo_t*) {})));
}

// The largest and the mean difference of a channel between two images of
// one size.
struct Difference {
  int largest = 0;
  double mean = 0;
};

Difference compare(const RenderedImage& a, const RenderedImage& b) {
  Difference difference;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      for (int shift = 0; shift < 32; shift += 8) {
        const int d =
            std::abs(int((a.pixel(x, y) >> shift) & 0xFF) - int((b.pixel(x, y) >> shift) & 0xFF));
        difference.largest = std::max(difference.largest, d);
        difference.mean += d;
      }
    }
  }
  difference.mean /= 4.0 * a.width() * a.height();
  return difference;
}

TEST(RasterArtwork, DrawingFromHalvingsMatchesFilteringTheWholeBitmap) {
  // Soft rings on a gradient, 1600 px, drawn into 230 px (two halvings).
  const auto photo = bitmap(1600, 1600, [](cairo_t* cr) {
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 1600, 1600);
    cairo_pattern_add_color_stop_rgba(gradient, 0, 0.9, 0.2, 0.4, 1);
    cairo_pattern_add_color_stop_rgba(gradient, 1, 0.1, 0.4, 0.9, 0.6);
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_set_line_width(cr, 24);
    for (int r = 60; r < 1100; r += 120) {
      cairo_arc(cr, 800, 800, r, 0, 2 * std::numbers::pi);
      cairo_stroke(cr);
    }
  });
  const RasterArtwork artwork(photo);
  constexpr double side = 230;
  const auto halved = bitmap(256, 256, [&](cairo_t* cr) {
    cairo_translate(cr, 13, 13);
    artwork.draw(cr, side, side);
  });
  const auto direct = bitmap(256, 256, [&](cairo_t* cr) {
    cairo_translate(cr, 13, 13);
    cairo_scale(cr, side / 1600, side / 1600);
    cairo_set_source_surface(cr, photo.surface(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_rectangle(cr, 0, 0, 1600, 1600);
    cairo_fill(cr);
  });
  // Both average the bitmap under each device pixel. The halvings average
  // blocks first and are then sampled bilinearly, which moves hard edges by
  // a few levels (at most 23 here, 0.4 on average) and leaves smooth areas as
  // they were.
  const Difference difference = compare(halved, direct);
  EXPECT_LE(difference.largest, 24);
  EXPECT_LT(difference.mean, 0.5);
}

TEST(RasterArtwork, DrawingAboveHalfSizeIsFilteringTheWholeBitmap) {
  // A one-pixel checkerboard: any halving would turn it grey.
  const auto checks = bitmap(100, 100, [](cairo_t* cr) {
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (int y = 0; y < 100; ++y)
      for (int x = y % 2; x < 100; x += 2) cairo_rectangle(cr, x, y, 1, 1);
    cairo_fill(cr);
  });
  const RasterArtwork artwork(checks);
  // Shrunk to 51 %, enlarged, and turned: each the same bytes as drawing the
  // whole bitmap directly.
  for (const double side : {51.0, 150.0}) {
    for (const double angle : {0.0, 0.4}) {
      auto place = [&](cairo_t* cr) {
        cairo_translate(cr, 60, 20);
        cairo_rotate(cr, angle);
      };
      const auto drawn = bitmap(200, 200, [&](cairo_t* cr) {
        place(cr);
        artwork.draw(cr, side, side);
      });
      const auto direct = bitmap(200, 200, [&](cairo_t* cr) {
        place(cr);
        cairo_scale(cr, side / 100, side / 100);
        cairo_set_source_surface(cr, checks.surface(), 0, 0);
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
        cairo_rectangle(cr, 0, 0, 100, 100);
        cairo_fill(cr);
      });
      EXPECT_EQ(compare(drawn, direct).largest, 0) << side << " at " << angle;
    }
  }
}

// Once halved, the whole bitmap is let go and decoded again only for a draw
// that needs it whole; every draw has the bytes of one from an artwork that
// kept it. Without a decoder, nothing is let go.
TEST(RasterArtwork, TheWholeBitmapIsLetGoOnceHalvedAndDecodedAgainWhenNeeded) {
  const auto photo = bitmap(400, 400, [](cairo_t* cr) {
    cairo_pattern_t* gradient = cairo_pattern_create_radial(150, 170, 10, 200, 200, 260);
    cairo_pattern_add_color_stop_rgba(gradient, 0, 0.9, 0.8, 0.1, 1);
    cairo_pattern_add_color_stop_rgba(gradient, 1, 0.2, 0.1, 0.7, 0.5);
    cairo_set_source(cr, gradient);
    cairo_paint(cr);
    cairo_pattern_destroy(gradient);
  });
  int decodes = 0;
  const RasterArtwork artwork(photo, [&]() -> std::optional<RenderedImage> {
    ++decodes;
    return photo;
  });
  const RasterArtwork keeping(photo);
  auto drawnAt = [](const RasterArtwork& a, double side) {
    return bitmap(260, 260, [&](cairo_t* cr) {
      cairo_translate(cr, 3.5, 2.25);
      a.draw(cr, side, side);
    });
  };
  // Small (two halvings, then one), whole, small again.
  const std::pair<double, int> draws[] = {{90, 0}, {150, 0}, {230, 1}, {60, 1}, {230, 1}};
  for (const auto& [side, decodedSoFar] : draws) {
    EXPECT_EQ(compare(drawnAt(artwork, side), drawnAt(keeping, side)).largest, 0) << side;
    EXPECT_EQ(decodes, decodedSoFar) << side;
  }

  // Bytes that no longer decode: the largest halving stands in, a little
  // softer.
  const RasterArtwork failing(photo, [] { return std::optional<RenderedImage>(); });
  drawnAt(failing, 90);
  EXPECT_LT(compare(drawnAt(failing, 230), drawnAt(keeping, 230)).mean, 1);
}

}  // namespace
}  // namespace pictova
