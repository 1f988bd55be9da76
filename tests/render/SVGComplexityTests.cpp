#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "render/SVGComplexity.h"
#include "render/SVGPathCrossings.h"
#include "render/SVGScreening.h"

namespace pictova::test {
namespace {

TEST(SVGComplexity, CountsPathPointsAsThePathGrammarSplitsNumbers) {
  struct Case {
    const char* text;
    std::size_t elements, pathPoints, largestPathPoints;
  };
  const Case cases[] = {
      {"<svg><path d='M10 20L30 40'/></svg>", 2, 2, 2},
      {"<svg><path d=\"M1.5.5.5 1e-3 2E+2,3 -4-5\"/></svg>", 2, 4,
       4},  // 1.5 .5 .5 1e-3 2E+2 3 -4 -5
      {"<svg><polygon points='0,0 10,0 10,10'/><path d = 'M0 0 h5'/></svg>", 3, 5, 3},
      {"<svg><rect id='d' width='10' dx='1 2 3 4'/><text>d='1 2 3 4'</text></svg>", 3, 0, 0},
      {"<svg><path d='M0 0 L1 1 L2'/></svg>", 2, 3, 3},  // an odd number rounds up
  };
  for (const auto& c : cases) {
    const auto complexity = SVGComplexity::measure(c.text, 0, 0);
    EXPECT_EQ(complexity.elements, c.elements) << c.text;
    EXPECT_EQ(complexity.pathPoints, c.pathPoints) << c.text;
    EXPECT_EQ(complexity.largestPathPoints, c.largestPathPoints) << c.text;
  }
}

TEST(SVGComplexity, EntitiesCountAsPathDataOnlyWhenPathDataRefersToThem) {
  EXPECT_EQ(SVGComplexity::measure("<svg><path d='M0 0'/><text>&t;</text></svg>", 40'000, 0)
                .largestPathPoints,
            1u);
  EXPECT_EQ(SVGComplexity::measure("<svg><path d='M0 0 &more;'/></svg>", 40'000, 0).pathPoints,
            10'001u);
}

std::string svgWithPaths(std::size_t paths, std::size_t pointsEach) {
  std::string text = "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 100 100'>";
  for (std::size_t p = 0; p < paths; ++p) {
    text += "<path d='M0 0";
    for (std::size_t i = 1; i < pointsEach; ++i) text += " L" + std::to_string(i % 100) + " 5";
    text += "'/>";
  }
  return text + "</svg>";
}

std::string repeated(const std::string& unit, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += unit;
  return text;
}

SVGScreening::Verdict screen(const std::string& text) {
  return SVGScreening::screen({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

TEST(SVGComplexity, TheScreeningRefusesWhatIsTooComplexAtEachBudget) {
  using enum SVGScreening::Verdict;
  const std::size_t perPath = SVGScreening::maximumPathPoints;
  EXPECT_EQ(screen(svgWithPaths(1, perPath)), accepted);
  EXPECT_EQ(screen(svgWithPaths(1, perPath + 1)), tooComplex);
  const std::size_t paths = SVGScreening::maximumDocumentPathPoints / 1000;
  EXPECT_EQ(screen(svgWithPaths(paths, 1000)), accepted);
  EXPECT_EQ(screen(svgWithPaths(paths + 1, 1000)), tooComplex);
  EXPECT_EQ(screen(svgWithPaths(SVGScreening::maximumElements - 1, 1)), accepted);
  EXPECT_EQ(screen(svgWithPaths(SVGScreening::maximumElements, 1)), tooComplex);
}

// A star polygon of `points` corners on a circle, each joined to the one
// `step` further on: its edges cross points * (step - 1) times.
std::string starPath(int points, int step) {
  std::string path;
  for (int i = 0; i < points; ++i) {
    const double angle = 2 * 3.141592653589793 * ((i * step) % points) / points;
    path += (i ? " L" : "M") + std::to_string(500 + 480 * std::cos(angle)) + " " +
            std::to_string(500 + 480 * std::sin(angle));
  }
  return path + "Z";
}

std::string svgWithPathData(const std::string& data) {
  return "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1000 1000'><path d='" + data +
         "'/></svg>";
}

TEST(SVGPathCrossings, CountsWhereAPathsEdgesCrossEachOther) {
  using enum SVGPathCrossings::Data;
  struct Case {
    const char* data;
    SVGPathCrossings::Data kind;
    std::size_t crossings;
  };
  const Case cases[] = {
      {"M0 0 H10 V10 H0 Z", pathData, 0},
      {"M0 0 L10 10 L10 0 L0 10 Z", pathData, 1},  // a bow tie
      {"M0 0 L10 10 L10 0 L0 10", pathData, 1},    // filling closes it just the same
      {"0,0 10,10 10,0 0,10", pointList, 1},
      {"m0 0 10 10 0-10-10 10z", pathData, 1},  // relative, the line command implied
      {"M0 0 L10 0 L10 10 Z M5 -5 L5 5 L15 5 Z", pathData, 2},  // subpaths of one path cross
      {"M0 0 L10 0 L5 0 L20 0", pathData, 0},                   // overlapping along a line
      // A loop of one cubic crossing itself; its control polygon crosses once too.
      {"M0 0 C20 20 -10 20 10 0", pathData, 1},
      // The smooth curve's first control point, (30, -20), reflects the last
      // one: its polygon passes twice through a thin triangle below.
      {"M0 0 C20 20 -10 20 10 0 S30 -10 30 0 M20 -15 L40 -15 L40 -16 Z", pathData, 5},
      {"M0 0 Q5 20 10 0 T20 0", pathData, 0},
      // Two half circles drawn as arcs between points a unit apart: the chords
      // never meet, the circles cross twice. Flags may touch the next number.
      {"M0 0 A10 10 0 1 1 1 0 Z M0.5 5 A10 10 0 1 1 1.5 5 Z", pathData, 2},
      {"M0 0 A10 10 0 111 0 Z M0.5 5 A10 10 0 111.5 5 Z", pathData, 2},
      {"M0 0 L10 10 L10 0 L0 10 Z L x", pathData, 1},  // an error ends the path
      {"", pathData, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SVGPathCrossings::count(c.data, c.kind, 100), c.crossings) << c.data;
  EXPECT_EQ(SVGPathCrossings::count(starPath(7, 3), pathData, 100), 14u);
  EXPECT_EQ(SVGPathCrossings::count(starPath(101, 20), pathData, 10'000), 101u * 19);
}

TEST(SVGPathCrossings, CountingStopsPastTheLimit) {
  using enum SVGPathCrossings::Data;
  const auto star = starPath(2001, 1000);  // two million crossings
  EXPECT_EQ(SVGPathCrossings::count(star, pathData, 1000), 1001u);
  EXPECT_EQ(
      SVGComplexity::measure(svgWithPathData(star) + svgWithPathData(star), 0, 1000).pathCrossings,
      1001u);
  // Path data made of entities could cross wherever it goes.
  EXPECT_EQ(SVGComplexity::measure("<svg><path d='M0 0 &more;'/></svg>", 4'000, 1000).pathCrossings,
            1001u);
}

// Small in bytes and points, yet seconds to draw: refused, while a star whose
// edges cross a few thousand times is drawn.
TEST(SVGPathCrossings, TheScreeningRefusesPathsCrossingThemselvesTooOften) {
  using enum SVGScreening::Verdict;
  const auto hostile = svgWithPathData(starPath(2001, 1000));
  EXPECT_LT(hostile.size(), 64u << 10);
  EXPECT_EQ(screen(hostile), tooComplex);
  EXPECT_EQ(screen(svgWithPathData(starPath(501, 100))), accepted);    // 49,599 crossings
  EXPECT_EQ(screen(svgWithPathData(starPath(501, 103))), tooComplex);  // 51,102
}

// A "use" draws what it refers to again, however deep: the cost as drawn
// counts every drawing. Comments and character data hold no elements.
TEST(SVGComplexity, CountsPathsAsOftenAsReferencesDrawThem) {
  constexpr std::size_t unbounded = SIZE_MAX / 2;
  struct Case {
    const char* text;
    std::size_t drawnPathPoints;
  };
  const Case cases[] = {
      {"<svg><defs><path id='p' d='M0 0 1 1 2 2'/></defs><use href='#p'/>"
       "<use xlink:href=\"#p\"></use><use href='#nothing'/></svg>",
       6},  // definitions are drawn only where referred to
      {"<svg><path id='p' d='M0 0 1 1'/><g id='g'><use href='#p'/><use href='#p'/></g>"
       "<g><use href='#g'/><use href='#g'/></g></svg>",
       2 + 4 + 8},
      {"<svg><!-- </g> --><g id='g'><path d='M0 0 1 1'/></g><use href='#g'/>"
       "<text><![CDATA[<use href='#g'/>]]></text><?x <use href='#g'/>?></svg>",
       4},
      {"<svg><defs><clipPath id='c'><path d='M0 0 1 1'/></clipPath></defs>"
       "<rect clip-path='url(#c)'/><rect style='fill:red; clip-path: url( \"#c\" )'/></svg>",
       4},
      // A marker is drawn at every vertex, at least the two of a line.
      {"<svg><defs><marker id='m'><path d='M0 0 1 1'/></marker></defs>"
       "<path marker-mid='url(#m)' d='M0 0 1 1 2 2'/><line style='marker-end:url(#m)'/></svg>",
       3 + 3 * 2 + 2 * 2},
      // A style sheet may apply to any element drawn: here the svg, the style and the rect.
      {"<svg><style>.a { clip-path: url(#c) }</style><defs><clipPath id='c'>"
       "<path d='M0 0 1 1'/></clipPath></defs><rect class='a'/></svg>",
       3 * 2},
      // A link's or a text path's href draws nothing again.
      {"<svg><g id='g'><a href='#g'><path d='M0 0 1 1'/></a><textPath href='#g'/></g></svg>", 2},
      {"<svg><g id='g'><use href='#g'/></g></svg>", unbounded},
      {"<svg><g id='a'><use href='#b'/></g><g id='b'><path d='M0 0'/><use href='#a'/></g></svg>",
       unbounded},
  };
  for (const auto& c : cases) {
    const auto complexity = SVGComplexity::measure(c.text, 0, 100);
    if (c.drawnPathPoints == unbounded)
      EXPECT_GE(complexity.drawnPathPoints, unbounded) << c.text;
    else
      EXPECT_EQ(complexity.drawnPathPoints, c.drawnPathPoints) << c.text;
  }
  std::string deep = "<svg>";
  for (int i = 0; i < 2000; ++i) deep += "<g>";
  EXPECT_GE(SVGComplexity::measure(deep + "<path d='M0 0'/>", 0, 100).drawnPathPoints, unbounded);
}

TEST(SVGComplexity, TheScreeningBoundsPathsAsDrawn) {
  using enum SVGScreening::Verdict;
  // 49,599 crossings drawn once, then twice.
  const std::string star =
      "<svg xmlns='http://www.w3.org/2000/svg' viewBox='0 0 1000 1000'>"
      "<defs><path id='star' d='" +
      starPath(501, 100) + "'/></defs>";
  EXPECT_EQ(screen(star + "<use href='#star'/></svg>"), accepted);
  EXPECT_EQ(screen(star + "<use href='#star'/><use href='#star'/></svg>"), tooComplex);
  // A path of 1,000 points drawn 240 times by 31 elements, then 256 times.
  std::string nested = "<svg xmlns='http://www.w3.org/2000/svg'><defs><path id='p' d='M0 0";
  for (int i = 1; i < 1000; ++i) nested += " L" + std::to_string(i % 100) + " 5";
  nested += "'/><g id='a'>" + repeated("<use href='#p'/>", 16) + "</g></defs>" +
            repeated("<use href='#a'/>", 15) + "</svg>";
  EXPECT_EQ(screen(nested), accepted);
  EXPECT_EQ(screen(nested + "<use href='#a'/>"), tooComplex);
  // 49,996 drawn elements written as 597, then 50,097.
  const std::string group = "<svg xmlns='http://www.w3.org/2000/svg'><defs><g id='g'>" +
                            repeated("<rect width='1' height='1'/>", 99) + "</g></defs>";
  EXPECT_EQ(screen(group + repeated("<use href='#g'/>", 495) + "</svg>"), accepted);
  EXPECT_EQ(screen(group + repeated("<use href='#g'/>", 496) + "</svg>"), tooComplex);
  // Markup inside an entity would hide elements from the count.
  EXPECT_EQ(screen("<!DOCTYPE svg [<!ENTITY u \"&#60;use href='#p'/>\">]><svg>&u;</svg>"),
            malformedDeclaration);
}

// The budget is set well above real icons: every icon of the installed
// symbol set passes.
TEST(SVGComplexity, InstalledIconsAreWellWithinTheBudget) {
  const std::filesystem::path icons = "/usr/share/bootstrap-icons/svg";
  if (!std::filesystem::is_directory(icons)) GTEST_SKIP() << "no icon set at " << icons;
  std::size_t checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(icons)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto complexity = SVGComplexity::measure(text, 0, SVGScreening::maximumPathCrossings);
    EXPECT_LT(complexity.pathPoints * 10, SVGScreening::maximumPathPoints) << entry.path();
    EXPECT_LT(complexity.drawnPathCrossings * 10, SVGScreening::maximumPathCrossings)
        << entry.path();
    EXPECT_LT(complexity.drawnPathPoints * 10, SVGScreening::maximumDrawnPathPoints)
        << entry.path();
    ++checked;
  }
  EXPECT_GT(checked, 1000u);
}

}  // namespace
}  // namespace pictova::test
