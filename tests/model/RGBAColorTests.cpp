/*
 * Checks the conversion between colours with double components and hex text in both directions.
 * Writing clamps and rounds each component to a byte and leaves out an opaque alpha; reading trims
 * blanks, takes an optional hash and refuses other forms. The last test joins both over all 256
 * byte values.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "model/RGBAColor.h"

using pictova::RGBAColor;

TEST(RGBAColor, HexStringRoundsHalvesAwayFromZeroAndClamps) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    RGBAColor color;
    const char* hex;
  };
  // 0.5 × 255 = 127.5 becomes 128, hex 80, and 0.3 × 255 = 76.5 becomes 77, hex 4D. NaN counts as
  // 0, in alpha too, and the infinities clamp to the ends.
  const std::vector<Case> cases = {
      {{1, 0.5, 0, 1}, "#FF8000"},      {{1, 0.5, 0, 0.5}, "#FF800080"},
      {{-0.2, 1.4, 0.0, 1}, "#00FF00"}, {{0.3, 0.7, 0.1, 0.3}, "#4DB31A4D"},
      {{0, 0, 0, 0.999}, "#000000"},  // rounds to 255, so alpha is left out
      {{0, 0, 0, 0}, "#00000000"},      {{nan, 1, nan, nan}, "#00FF0000"},
      {{inf, -inf, 0, 1}, "#FF0000"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.color.hexString(), c.hex) << c.hex;
}

TEST(RGBAColor, FromHexAcceptsSixOrEightDigitsWithOneOptionalHash) {
  struct Case {
    const char* text;
    RGBAColor color;
  };
  // Trimming covers Unicode blanks such as the no-break and ideographic space, not just ASCII
  // ones.
  const std::vector<Case> cases = {
      {"ff8000", {1, 128 / 255.0, 0, 1}},
      {"#FF8000", {1, 128 / 255.0, 0, 1}},
      {"  #ff8000 \n", {1, 128 / 255.0, 0, 1}},
      {"\u00A0ff8000\n", {1, 128 / 255.0, 0, 1}},
      {"\u3000FF8000\u3000", {1, 128 / 255.0, 0, 1}},
      {"#00000080", {0, 0, 0, 128 / 255.0}},
      {"0a0B0c", {10 / 255.0, 11 / 255.0, 12 / 255.0, 1}},
  };
  for (const auto& c : cases) {
    auto color = RGBAColor::fromHex(c.text);
    ASSERT_TRUE(color) << c.text;
    EXPECT_EQ(*color, c.color) << c.text;
  }
}

TEST(RGBAColor, FromHexRejectsEverythingElse) {
  // Signs and an 0X prefix are listed because common number parsers accept them, though the length
  // is six.
  for (const char* text :
       {"", "#", "FFF", "#FFF", "FF800", "FF8000F", "#FF8000FF0", "##FF8000", "FF80G0", "0X12AB",
        "+FFFFF", "-FFFFF", "FF 800", "#FF8000#", "ＦＦ8000"})
    EXPECT_FALSE(RGBAColor::fromHex(text)) << text;
}

TEST(RGBAColor, HexRoundTripsEveryByte) {
  for (int byte = 0; byte < 256; ++byte) {
    // Alpha varies with red, so the run covers the eight-digit form and, at 255, the six-digit
    // one.
    RGBAColor color{byte / 255.0, 0, 1, byte / 255.0};
    auto back = RGBAColor::fromHex(color.hexString());
    ASSERT_TRUE(back) << byte;
    EXPECT_EQ(back->hexString(), color.hexString());
  }
}
