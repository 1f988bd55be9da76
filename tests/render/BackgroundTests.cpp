#include <gtest/gtest.h>

#include <cmath>

#include "render/RenderProbe.h"

namespace pictova {
namespace {

using namespace test;

RGBAColor mix(RGBAColor a, RGBAColor b, double t) {
  return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
          a.blue + (b.blue - a.blue) * t, a.alpha + (b.alpha - a.alpha) * t};
}

IconProject backgroundProject(std::optional<BackgroundStyle> style) {
  IconProject project;
  project.backgroundStyle = style;
  project.backgroundTop = red;
  project.backgroundBottom = blue;
  return project;
}

IconRenderer::DrawOptions opaqueBackground() {
  IconRenderer::DrawOptions options;
  options.opaqueBackground = true;
  return options;
}

TEST(Background, NoneDrawsNothingEvenWhenOpaque) {
  const RenderedImage image =
      render(backgroundProject(BackgroundStyle::none), 64, opaqueBackground());
  EXPECT_TRUE(colorNear(probe(image, 512, 512), transparent));
}

TEST(Background, SolidKeepsItsAlphaUnlessOpaque) {
  IconProject project = backgroundProject(BackgroundStyle::solid);
  project.backgroundTop = {0, 1, 0, 0.4};
  EXPECT_TRUE(colorNear(probe(render(project, 64), 512, 512), {0, 1, 0, 0.4}));
  EXPECT_TRUE(colorNear(probe(render(project, 64, opaqueBackground()), 512, 512), green));
}

TEST(Background, GradientPutsTheTopColourAtTheStartOfItsAngle) {
  // The default angle -35: top colour at the upper left, bottom at the lower right.
  IconProject project = backgroundProject(BackgroundStyle::gradient);
  RenderedImage image = render(project, 256);
  EXPECT_GT(probe(image, 2, 1022).red, 0.85);
  EXPECT_GT(probe(image, 1022, 2).blue, 0.85);

  // Angle 0 along the 1448-unit diagonal: the left edge shows t = 0.146.
  project.backgroundAngle = 0;
  image = render(project, 256);
  const double r = std::hypot(1024, 1024) / 2;
  EXPECT_TRUE(colorNear(probe(image, 0, 512), mix(red, blue, (r - 512) / (2 * r)), 0.03));
  EXPECT_TRUE(colorNear(probe(image, 1023, 512), mix(red, blue, (r + 511) / (2 * r)), 0.03));

  // Angle 90 runs upward.
  project.backgroundAngle = 90;
  image = render(project, 256);
  EXPECT_GT(probe(image, 512, 2).red, 0.8);
  EXPECT_GT(probe(image, 512, 1022).blue, 0.8);
}

TEST(Background, AbsentStyleDrawsTheGradient) {
  const RenderedImage absent = render(backgroundProject(std::nullopt), 64);
  const RenderedImage gradient = render(backgroundProject(BackgroundStyle::gradient), 64);
  for (int y = 0; y < 64; y += 9)
    for (int x = 0; x < 64; x += 9) EXPECT_EQ(absent.pixel(x, y), gradient.pixel(x, y));
}

TEST(Background, GradientObjectKeepsStopAlphasUnlessOpaque) {
  IconProject project = backgroundProject(BackgroundStyle::gradient);
  IconGradient g;
  g.kind = GradientKind::linear;
  g.angle = 0;
  g.stops = {GradientStop{Uuid::generate(), 0, {1, 0, 0, 0.5}, {}, {}, {}},
             GradientStop{Uuid::generate(), 1, {1, 0, 0, 0.5}, {}, {}, {}}};
  project.backgroundGradient = g;
  EXPECT_TRUE(colorNear(probe(render(project, 64), 512, 512), {1, 0, 0, 0.5}));
  EXPECT_TRUE(colorNear(probe(render(project, 64, opaqueBackground()), 512, 512), red));
}

// ---- Blueprint grids ----

struct GridCase {
  const char* name;
  BackgroundStyle style;
  double inset, minor, medium;
};

const GridCase gridCases[] = {
    {"precisionCrossgrid", BackgroundStyle::precisionCrossgrid, 14, 8, 32},
    {"microBlueprint", BackgroundStyle::microBlueprint, 0, 4, 16},
    {"luminousGrid", BackgroundStyle::luminousGrid, 0, 8, 32},
    {"technicalMatrix", BackgroundStyle::technicalMatrix, 18, 24, 72},
    {"engineeringPaper", BackgroundStyle::engineeringPaper, 0, 10, 25},
    {"metricGraph", BackgroundStyle::metricGraph, 0, 8, 32},
    {"framedSchematic", BackgroundStyle::framedSchematic, 30, 6, 24},
};

class GridStyles : public ::testing::TestWithParam<GridCase> {};

// Over a black background at grid opacity 2, a probe on a line is bluer than
// one half a spacing away.
TEST_P(GridStyles, LinesLieAtTheirSpacingFromTheInsetCorner) {
  const GridCase& c = GetParam();
  IconProject project = backgroundProject(c.style);
  project.backgroundTop = project.backgroundBottom = black;
  project.backgroundGridOpacity = 2;
  const RenderedImage image = render(project, 1024);

  // A minor line that is not also a medium line, near the middle.
  int j = int((400 - c.inset) / c.minor);
  while (std::fmod(j * c.minor, c.medium) == 0) ++j;
  const double lineX = c.inset + j * c.minor;
  const double offX = lineX + c.minor / 2;
  const double y = c.inset + int((500 - c.inset) / c.minor) * c.minor + c.minor / 2;

  const double on = probe(image, lineX + 0.1, y).blue * probe(image, lineX + 0.1, y).alpha;
  const double off = probe(image, offX, y).blue * probe(image, offX, y).alpha;
  EXPECT_GT(on - off, 0.04) << "minor line at x " << lineX;

  // The first line of every level lies on the grid rectangle's left edge.
  const double edge = probe(image, c.inset + 0.1, y).blue;
  EXPECT_GT(edge - off, 0.3) << "left edge at x " << c.inset;

  if (c.inset > 0) {
    // Nothing but the gradient (and the light) outside the inset.
    const double outside = probe(image, c.inset / 2, y).blue;
    EXPECT_LT(outside, off + 0.03);
  }
}

INSTANTIATE_TEST_SUITE_P(Styles, GridStyles, ::testing::ValuesIn(gridCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GridStyles, EngineeringPaperHasNoLineOnTheTopRightEdges) {
  // Minor lines at 0, 10, ..., 1020: none at 1024.
  IconProject project = backgroundProject(BackgroundStyle::engineeringPaper);
  project.backgroundTop = project.backgroundBottom = black;
  project.backgroundGridOpacity = 2;
  const RenderedImage image = render(project, 1024);
  EXPECT_GT(probe(image, 1020.1, 505).blue, 0.05);
  EXPECT_LT(probe(image, 1023.5, 505).blue, 0.01);
}

TEST(GridStyles, GridScaleDividesTheSpacingWithinItsLimits) {
  IconProject project = backgroundProject(BackgroundStyle::microBlueprint);
  project.backgroundTop = project.backgroundBottom = black;
  project.backgroundGridOpacity = 2;

  // Minor lines every 2 units: at two pixels per unit, a line at 498 shows
  // right of it and leaves the next half unit clear.
  project.backgroundGridScale = 2;
  RenderedImage image = render(project, 2048);
  EXPECT_GT(probe(image, 498.1, 504.7).blue - probe(image, 498.6, 504.7).blue, 0.04);

  project.backgroundGridScale = 0.2;  // taken as 0.5: every 8 units
  image = render(project, 1024);
  EXPECT_LT(probe(image, 404.1, 505.5).blue, 0.01);
  EXPECT_GT(probe(image, 408.1, 505.5).blue, 0.04);
}

TEST(GridStyles, PrecisionCrossgridMarksCrossesEverySixtyFourUnits) {
  IconProject project = backgroundProject(BackgroundStyle::precisionCrossgrid);
  project.backgroundTop = project.backgroundBottom = black;
  const RenderedImage image = render(project, 1024);
  // The cross at (78, 78) sits on a major line; its arm reaches 7 units along
  // it and adds white over the cyan line.
  const RGBAColor arm = probe(image, 83.5, 78.1);
  const RGBAColor lineOnly = probe(image, 100.5, 78.1);
  EXPECT_GT(arm.red * arm.alpha, lineOnly.red * lineOnly.alpha + 0.05);
}

}  // namespace
}  // namespace pictova
