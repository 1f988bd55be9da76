/*
 * Checks that an SVG's viewBox is widened when a stroke, visible overflow or a negative path
 * number may reach beyond it, and that other sources come back byte for byte. Text goes in and
 * comes out as strings, with the conversion to bytes hidden in a helper. The last tests check
 * number formatting, stroke width and number parsing on their own.
 */
#include <gtest/gtest.h>

#include <string>

#include "render/SVGNormalizer.h"

namespace pictova {
namespace {

Bytes bytes(const std::string& text) { return Bytes({text.begin(), text.end()}); }
std::string text(const Bytes& data) { return {data.data(), data.data() + data.size()}; }

// The 0.05 is the share of each side added for visible overflow or negative path numbers: a box of
// 100 by 50 grows by 5 at the left and right and by 2.5 above and below.
std::string normalized(const std::string& source) {
  return text(normalizeSVGViewBox(bytes(source), 0.05));
}

// The viewBox value the normaliser writes, or the source unchanged.
struct ViewBoxCase {
  const char* name;
  std::string source;
  std::string expectedViewBox;  // empty: the source comes back byte for byte
};

class NormalizeViewBoxTest : public ::testing::TestWithParam<ViewBoxCase> {};

TEST_P(NormalizeViewBoxTest, WidensOnlyWhenContentReachesBeyondTheBox) {
  const auto& c = GetParam();
  const auto result = normalized(c.source);
  if (c.expectedViewBox.empty()) {
    EXPECT_EQ(result, c.source);
  } else {
    const auto at = result.find("viewBox=\"");
    // Stops the case here, as the offsets below need a real position; 9 is the length of the text
    // searched for.
    ASSERT_NE(at, std::string::npos) << result;
    const auto value = result.substr(at + 9, result.find('"', at + 9) - at - 9);
    EXPECT_EQ(value, c.expectedViewBox);
  }
}

// Fills a box of 100 by 100 exactly, so half its stroke, 2 units, falls outside each edge. Cases
// that use it and expect no change test a viewBox that is missing or unusable.
const std::string strokedRect =
    R"(<rect x="0" y="0" width="100" height="100" stroke="#000" stroke-width="4"/>)";

// Where both a stroke and visible overflow apply, the larger margin wins: 30 / 2 = 15 beats 5% of
// 100 in OverflowAndWideStroke. A stroke without a width counts as 1 and adds 0.5; a width of 0
// adds nothing, yet the box is still rewritten with spaces. In StrokeWidthReadAsRectWidth, 20 + 80
// reaches the edge at 100 and half of 80 gives the margin of 40. In HugeBoxNeverWritesInfinity,
// 1.7e308 times 1.1 overflows a double, so the source is kept.
INSTANTIATE_TEST_SUITE_P(
    Cases, NormalizeViewBoxTest,
    ::testing::Values(
        ViewBoxCase{"StrokedRectOnEdge", R"(<svg viewBox="0 0 100 100">)" + strokedRect + "</svg>",
                    "-2 -2 104 104"},
        ViewBoxCase{"NoRect",
                    R"(<svg viewBox="0 0 100 100"><circle stroke="red" stroke-width="4"/></svg>)",
                    ""},
        ViewBoxCase{
            "RectAwayFromEdges",
            R"(<svg viewBox="0 0 100 100"><rect x="10" y="10" width="50" height="50" stroke="red" stroke-width="4"/></svg>)",
            ""},
        ViewBoxCase{"VisibleOverflowWithoutStroke",
                    R"(<svg viewBox="0 0 100 50" overflow="visible"><circle r="5"/></svg>)",
                    "-5 -2.5 110 55"},
        ViewBoxCase{"NegativePathNumber",
                    R"(<svg viewBox="0 0 200 200"><path d="M10 10 L-5 20"/></svg>)",
                    "-10 -10 220 220"},
        ViewBoxCase{
            "OverflowAndWideStroke",
            R"(<svg viewBox="0 0 100 100" style="overflow: visible"><rect width="100" height="100" stroke="blue" stroke-width="30"/></svg>)",
            "-15 -15 130 130"},
        ViewBoxCase{
            "StrokeWithoutWidth",
            R"(<svg viewBox="0 0 100 100"><rect width="100" height="100" style="stroke: red"/></svg>)",
            "-0.5 -0.5 101 101"},
        ViewBoxCase{
            "ZeroStrokeRewritesSeparators",
            R"(<svg viewBox="0,0,100,100"><rect width="100" height="100" stroke="red" stroke-width="0"/></svg>)",
            "0 0 100 100"},
        ViewBoxCase{"ThreeNumbers", R"(<svg viewBox="0 0 100">)" + strokedRect + "</svg>", ""},
        ViewBoxCase{"ZeroWidth", R"(<svg viewBox="0 0 0 100">)" + strokedRect + "</svg>", ""},
        ViewBoxCase{"InfinityIsNotANumber",
                    R"(<svg viewBox="0 0 inf 100">)" + strokedRect + "</svg>", ""},
        ViewBoxCase{"NaNIsNotANumber", R"(<svg viewBox="nan 0 100 100">)" + strokedRect + "</svg>",
                    ""},
        ViewBoxCase{
            "StrokeNoneInAnyCase",
            R"(<svg viewBox="0 0 100 100"><rect width="100" height="100" stroke="NONE" style="stroke:None"/></svg>)",
            ""},
        ViewBoxCase{
            "StrokeWidthReadAsRectWidth",
            // The width pattern's word boundary lets stroke-width="100" stand in
            // for the rect's width, so this rect reaches the right edge.
            R"(<svg viewBox="0 0 100 100"><rect x="20" y="20" stroke-width="80" width="10" height="10" stroke="red"/></svg>)",
            "-40 -40 180 180"},
        ViewBoxCase{"HugeBoxNeverWritesInfinity",
                    R"(<svg viewBox="0 0 1.7e308 100" overflow="visible"/>)", ""},
        ViewBoxCase{"NoViewBox", R"(<svg width="10">)" + strokedRect + "</svg>", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NormalizeViewBox, KeepsEveryOtherByteAndTheRootSize) {
  const std::string source =
      "<?xml version=\"1.0\"?>\n<svg width=\"100\" height=\"100\"\n   viewBox='0 0 100 100'>" +
      strokedRect + "<!-- é -->\n</svg>\n";
  std::string expected = source;
  // Only the value between the quotes may change: the single quotes and the line break inside the
  // tag have to stay.
  expected.replace(expected.find("0 0 100 100"), 11, "-2 -2 104 104");
  EXPECT_EQ(normalized(source), expected);
}

TEST(NormalizeViewBox, LeavesBytesThatAreNotUTF8Alone) {
  std::string source = R"(<svg viewBox="0 0 100 100" overflow="visible">)";
  // Neither of these bytes can occur in UTF-8. Without them the visible overflow would widen the
  // box.
  source += "\xff\xfe</svg>";
  EXPECT_EQ(normalized(source), source);
}

TEST(NormalizeViewBox, SurvivesLargeSourcesWithoutStackTrouble) {
  // A long attribute value used to overflow recursive regular-expression engines.
  std::string source = R"(<svg viewBox="0 0 100 100"><path d=")";
  for (int i = 0; i < 200'000; ++i) source += "L1 2 ";
  // The only negative number comes last, after about a million characters, so the whole value has
  // to be read.
  source += "L-5 3\"/></svg>";
  const auto result = normalized(source);
  EXPECT_NE(result.find(R"(viewBox="-5 -5 110 110")"), std::string::npos);
}

TEST(FormatSVGNumber, RoundsToFourDecimalsAndTrims) {
  EXPECT_EQ(formatSVGNumber(12.5), "12.5");
  EXPECT_EQ(formatSVGNumber(10), "10");
  EXPECT_EQ(formatSVGNumber(2.71828), "2.7183");
  EXPECT_EQ(formatSVGNumber(-2.25), "-2.25");
  EXPECT_EQ(formatSVGNumber(0.00004), "0");
  EXPECT_EQ(formatSVGNumber(-0.00004), "-0");
  EXPECT_EQ(formatSVGNumber(100), "100");
}

TEST(SVGMaxStrokeWidth, TakesTheWidestAndDefaultsToOne) {
  EXPECT_EQ(svgMaxStrokeWidth("<path/>"), 1);
  EXPECT_EQ(svgMaxStrokeWidth(R"(<a stroke-width="3"/><b style="stroke-width: 7.5"/>)"), 7.5);
  // A written 0 is a width of its own; the default of 1 is for sources that give none.
  EXPECT_EQ(svgMaxStrokeWidth(R"(<a stroke-width="0"/>)"), 0);
}

TEST(ParseSVGDecimal, AcceptsOnlyFiniteDecimals) {
  EXPECT_EQ(parseSVGDecimal("12.5"), 12.5);
  EXPECT_EQ(parseSVGDecimal("+3"), 3);
  EXPECT_EQ(parseSVGDecimal("-.5"), -0.5);
  EXPECT_EQ(parseSVGDecimal("1e2"), 100);
  // 1e999 is well formed but overflows a double; 12px and 0x10 show that a valid start is not
  // enough.
  for (const char* bad :
       {"", "inf", "-inf", "infinity", "nan", "NaN", "1e999", "12px", "0x10", "+"})
    EXPECT_FALSE(parseSVGDecimal(bad).has_value()) << bad;
}

}  // namespace
}  // namespace pictova
