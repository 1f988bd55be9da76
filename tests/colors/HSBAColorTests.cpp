/*
 * Checks the conversion between RGB and HSB colours and the list of hues for the spectrum. A grid
 * of colours is converted there and back, then single cases fix the exact results for greys,
 * limits, NaN and the point where hue 1 meets hue 0. Both ends of the hue range must draw the same
 * red, since a colour close to red can come out at either end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "colors/HSBAColor.h"

namespace pictova {
namespace {

TEST(HSBAColor, RGBRoundTripOverAGrid) {
  const int steps = 17;
  for (int r = 0; r < steps; ++r)
    for (int g = 0; g < steps; ++g)
      for (int b = 0; b < steps; ++b) {
        // Dividing by 16 with 17 steps includes both 0 and 1, so the grid covers black, white, the
        // greys and the pure colours, 4913 in all.
        const RGBAColor color{r / 16.0, g / 16.0, b / 16.0, 0.5};
        const HSBAColor hsba = hsbaFromRGBA(color);
        const RGBAColor back = hsba.rgba();
        ASSERT_NEAR(back.red, color.red, 1e-12) << r << " " << g << " " << b;
        ASSERT_NEAR(back.green, color.green, 1e-12) << r << " " << g << " " << b;
        ASSERT_NEAR(back.blue, color.blue, 1e-12) << r << " " << g << " " << b;
        // Alpha takes no part in the conversion, so it must come back exactly, without a
        // tolerance.
        ASSERT_EQ(back.alpha, 0.5);
      }
}

TEST(HSBAColor, KnownColours) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const struct {
    RGBAColor rgba;
    HSBAColor hsba;
  } cases[] = {
      {{0.5, 0.5, 0.5, 1}, {0, 0, 0.5, 1}},
      {{0, 0, 0, 1}, {0, 0, 0, 1}},
      {{1, 1, 0, 1}, {1.0 / 6, 1, 1, 1}},
      {{0, 1, 0, 1}, {1.0 / 3, 1, 1, 1}},
      {{0, 0, 1, 0.25}, {2.0 / 3, 1, 1, 0.25}},
      // Inputs are limited first; NaN counts as the lower bound.
      {{1.2, -0.1, 0.5, 2}, {hsbaFromRGBA({1, 0, 0.5, 1}).hue, 1, 1, 1}},
      {{nan, nan, nan, nan}, {0, 0, 0, 0}},
  };
  // Hue alone gets a tolerance, as it comes from divisions. For the out-of-range input the
  // expected hue is computed from the limited colour, so that case tests the limiting and not the
  // hue formula.
  for (const auto& c : cases) {
    const HSBAColor hsba = hsbaFromRGBA(c.rgba);
    EXPECT_NEAR(hsba.hue, c.hsba.hue, 1e-15);
    EXPECT_EQ(hsba.saturation, c.hsba.saturation);
    EXPECT_EQ(hsba.brightness, c.hsba.brightness);
    EXPECT_EQ(hsba.alpha, c.hsba.alpha);
  }
}

TEST(HSBAColor, RedWithATraceOfBlueHasHueOneAndIsRedAgain) {
  // The trace of blue puts the hue so little below 1 that the nearest double is 1.0 itself.
  // Converting back therefore has to accept 1 as red.
  const HSBAColor hsba = hsbaFromRGBA({1, 0, 1e-17, 1});
  EXPECT_EQ(hsba.hue, 1.0);
  EXPECT_EQ(rgbFromHSB(hsba.hue, hsba.saturation, hsba.brightness), (RGBAColor{1, 0, 0, 1}));
  EXPECT_EQ(rgbFromHSB(0, 1, 1), (RGBAColor{1, 0, 0, 1}));
  // Hues outside 0...1 wrap; one that is no number draws red, not garbage.
  EXPECT_EQ(rgbFromHSB(-2.0 / 3, 1, 1), rgbFromHSB(1.0 / 3, 1, 1));
  // NaN compares false with everything, so a choice of colour sector by comparison alone would not
  // handle it.
  EXPECT_EQ(rgbFromHSB(std::numeric_limits<double>::quiet_NaN(), 1, 1), (RGBAColor{1, 0, 0, 1}));
}

TEST(HSBAColor, HueSpectrumHasNineteenColoursFromRedToRed) {
  const auto colors = hueSpectrumColors(0, 1, 1.0 / 18);
  ASSERT_EQ(colors.size(), 19u);
  for (std::size_t k = 0; k < colors.size(); ++k) {
    // The expected hue is the index times the step with a single rounding, not a running sum.
    // Added rounding errors could miss 1.0 at the end or change the number of colours.
    EXPECT_EQ(colors[k].hue, std::fma(double(k), 1.0 / 18, 0));
    EXPECT_EQ(colors[k].saturation, 1);
    EXPECT_EQ(colors[k].brightness, 1);
  }
  EXPECT_EQ(colors.back().hue, 1.0);
  EXPECT_EQ(colors.front().rgba(), (RGBAColor{1, 0, 0, 1}));
  EXPECT_EQ(colors.back().rgba(), (RGBAColor{1, 0, 0, 1}));
  // A step of 0 would never reach the end, so the list is empty instead.
  EXPECT_TRUE(hueSpectrumColors(0, 1, 0).empty());
  EXPECT_EQ(hueSpectrumColors(0, 1, 0.3).size(), 4u);  // 0, 0.3, 0.6, 0.9
}

}  // namespace
}  // namespace pictova
