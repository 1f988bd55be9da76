#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "render/GaussianBlur.h"

namespace pictova {
namespace {

// A plane opaque left of column `edge` and clear from it on; blurred, a
// Gaussian of sigma crosses 84 % one sigma inside the edge and 16 % one
// sigma outside.
struct HardEdge {
  int width;
  int height;
  int channels;
  int edge;
  std::vector<std::uint8_t> pixels;

  HardEdge(int width, int height, int channels, int edge)
      : width(width),
        height(height),
        channels(channels),
        edge(edge),
        pixels(std::size_t(width) * height * channels, 0) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < edge; ++x)
        for (int c = 0; c < channels; ++c)
          pixels[(std::size_t(y) * width + x) * channels + c] = 255;
  }

  void blur(double sigma) {
    GaussianBlur::apply({pixels.data(), width, height, std::ptrdiff_t(width) * channels, channels},
                        sigma);
  }

  double value(int x, int y, int c = 0) const {
    return pixels[(std::size_t(y) * width + x) * channels + c] / 255.0;
  }
  // At distance d from the edge (positive outside), between pixel centres.
  double at(double d, int y, int c = 0) const {
    const double position = edge + d - 0.5;  // in pixel-centre coordinates
    const int left = int(std::floor(position));
    const double t = position - left;
    return (1 - t) * value(left, y, c) + t * value(left + 1, y, c);
  }
};

TEST(GaussianBlur, HardEdgeCrosses16And84PercentAtOneSigma) {
  // Small sigmas are blurred at full size, large ones on a shrunk plane.
  for (const double sigma : {2.0, 4.0, 7.5, 8.0, 12.0, 20.0, 48.0}) {
    // Tall enough that the middle row is out of reach of the top and bottom.
    const int width = int(24 * sigma) + 16, height = int(12 * sigma) + 9;
    HardEdge plane(width, height, 1, width / 2);
    plane.blur(sigma);
    const int row = height / 2;
    EXPECT_NEAR(plane.at(-sigma, row), 0.8413, 0.015) << "sigma " << sigma;
    EXPECT_NEAR(plane.at(sigma, row), 0.1587, 0.015) << "sigma " << sigma;
    EXPECT_NEAR(plane.at(0, row), 0.5, 0.03) << "sigma " << sigma;
    // Far from the edge the plane keeps its values.
    EXPECT_NEAR(plane.value(plane.edge - int(6 * sigma), row), 1, 0.01) << "sigma " << sigma;
    EXPECT_EQ(plane.value(plane.edge + int(6 * sigma), row), 0) << "sigma " << sigma;
  }
}

TEST(GaussianBlur, BlursDownTheColumnsAlikeAndEveryChannelOfColourPixels) {
  // The edge turned a quarter: rows above row 100 are opaque in every
  // channel. The middle column is far from the plane's sides.
  const double sigma = 6;
  const int width = 101, height = 200, edge = 100;
  std::vector<std::uint8_t> pixels(std::size_t(width) * height * 4, 0);
  std::fill(pixels.begin(), pixels.begin() + std::ptrdiff_t(edge) * width * 4, 255);
  GaussianBlur::apply({pixels.data(), width, height, std::ptrdiff_t(width) * 4, 4}, sigma);
  // Value at distance d below the edge, between pixel centres of column 50.
  auto at = [&](double d, int c) {
    const double position = edge + d - 0.5;
    const int top = int(std::floor(position));
    const double t = position - top;
    auto value = [&](int y) { return pixels[(std::size_t(y) * width + 50) * 4 + c] / 255.0; };
    return (1 - t) * value(top) + t * value(top + 1);
  };
  for (int c = 0; c < 4; ++c) {
    EXPECT_NEAR(at(-sigma, c), 0.8413, 0.03) << "channel " << c;
    EXPECT_NEAR(at(sigma, c), 0.1587, 0.03) << "channel " << c;
  }
}

// A large plane is blurred in parts at once: each part computes its lanes
// and rows as one thread does, whatever the plane's shape, its channels,
// its stride and the number of parts (more parts than vector steps too).
TEST(GaussianBlur, ThePartsOfABlurGiveTheBytesOfOne) {
  struct Case {
    int width, height, channels;
    double sigma;
  };
  for (const Case c :
       {Case{1031, 517, 1, 9.5}, Case{37, 700, 4, 3}, Case{300, 65, 4, 40}, Case{5, 129, 1, 2}}) {
    const std::ptrdiff_t stride = std::ptrdiff_t(c.width) * c.channels + 7;
    std::vector<std::uint8_t> pixels(std::size_t(stride) * c.height);
    std::uint32_t seed = 12345;
    for (auto& value : pixels) {
      seed = seed * 1664525u + 1013904223u;
      value = (seed >> 24) < 96 ? std::uint8_t(seed >> 16) : 0;
    }
    auto blurred = [&](int parts) {
      std::vector<std::uint8_t> plane = pixels;
      GaussianBlur::apply({plane.data(), c.width, c.height, stride, c.channels}, c.sigma, parts);
      return plane;
    };
    const auto whole = blurred(1);
    EXPECT_NE(whole, pixels);
    for (const int parts : {2, 3, 8, 40})
      EXPECT_EQ(blurred(parts), whole) << c.width << " x " << c.height << ", " << parts << " parts";
  }
}

TEST(GaussianBlur, NonPositiveOrNonFiniteSigmaLeavesThePlane) {
  for (const double sigma : {0.0, -3.0, double(NAN), double(-INFINITY)}) {
    HardEdge plane(40, 2, 1, 20);
    const auto before = plane.pixels;
    plane.blur(sigma);
    EXPECT_EQ(plane.pixels, before) << sigma;
  }
  // An enormous sigma only thins the plane out.
  HardEdge plane(40, 2, 4, 20);
  plane.blur(INFINITY);
  for (const auto value : plane.pixels) EXPECT_LT(value, 64);
}

TEST(GaussianBlur, ReachCoversThreeSigmas) {
  EXPECT_EQ(GaussianBlur::reach(0), 0);
  for (const double sigma : {0.5, 3.0, 10.0, 40.0})
    EXPECT_GE(GaussianBlur::reach(sigma), 3 * sigma);
}

}  // namespace
}  // namespace pictova
