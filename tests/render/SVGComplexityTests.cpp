#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "render/SVGComplexity.h"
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
    const auto complexity = SVGComplexity::measure(c.text, 0);
    EXPECT_EQ(complexity.elements, c.elements) << c.text;
    EXPECT_EQ(complexity.pathPoints, c.pathPoints) << c.text;
    EXPECT_EQ(complexity.largestPathPoints, c.largestPathPoints) << c.text;
  }
}

TEST(SVGComplexity, EntitiesCountAsPathDataOnlyWhenPathDataRefersToThem) {
  EXPECT_EQ(SVGComplexity::measure("<svg><path d='M0 0'/><text>&t;</text></svg>", 40'000)
                .largestPathPoints,
            1u);
  EXPECT_EQ(SVGComplexity::measure("<svg><path d='M0 0 &more;'/></svg>", 40'000).pathPoints,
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

// The budget is set well above real icons: every icon of the installed
// symbol set passes.
TEST(SVGComplexity, InstalledIconsAreWellWithinTheBudget) {
  const std::filesystem::path icons = "/usr/share/bootstrap-icons/svg";
  if (!std::filesystem::is_directory(icons)) GTEST_SKIP() << "no icon set at " << icons;
  std::size_t checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(icons)) {
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const auto complexity = SVGComplexity::measure(text, 0);
    EXPECT_LT(complexity.pathPoints * 10, SVGScreening::maximumPathPoints) << entry.path();
    ++checked;
  }
  EXPECT_GT(checked, 1000u);
}

}  // namespace
}  // namespace pictova::test
