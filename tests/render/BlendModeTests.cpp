/*
 * Renders one shape over a solid backdrop for each of five blend modes and compares the centre
 * pixel with the blend formula, worked out here on each colour component. The parameterised test
 * takes its mode and formula from a table, so a row added there becomes a further test. A separate
 * case puts layer opacity on top of multiply.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "render/RenderProbe.h"

namespace pictova {
namespace {

using namespace test;

// Separable blend formulas per component: backdrop b, source s.
double multiply(double b, double s) { return b * s; }
double screen(double b, double s) { return b + s - b * s; }
double hardLight(double b, double s) {
  return s <= 0.5 ? multiply(b, 2 * s) : screen(b, 2 * s - 1);
}
// Swapping the arguments lets the backdrop pick the branch: b 0.2 and s 0.7 give hardLight(0.7,
// 0.2) = 0.7 * 0.4 = 0.28.
double overlay(double b, double s) { return hardLight(s, b); }
double softLight(double b, double s) {
  if (s <= 0.5) return b - (1 - 2 * s) * b * (1 - b);
  // The two curves meet at b = 0.25, where both give 0.5, so the result has no jump.
  const double d = b <= 0.25 ? ((16 * b - 12) * b + 4) * b : std::sqrt(b);
  return b + (2 * s - 1) * (d - b);
}

struct BlendCase {
  const char* name;
  LayerBlendMode mode;
  std::function<double(double, double)> formula;
};

const BlendCase blendCases[] = {
    {"normal", LayerBlendMode::normal, [](double, double s) { return s; }},
    {"multiply", LayerBlendMode::multiply, multiply},
    {"screen", LayerBlendMode::screen, screen},
    {"overlay", LayerBlendMode::overlay, overlay},
    {"softLight", LayerBlendMode::softLight, softLight},
};

class BlendModes : public ::testing::TestWithParam<BlendCase> {};

TEST_P(BlendModes, OpaqueLayerOverOpaqueBackdropFollowsTheFormula) {
  // These components take softLight through its three paths: red (b 0.2, s 0.7) uses the
  // polynomial, green (s 0.3) the early return and blue (b 0.8, s 0.6) the square root.
  const RGBAColor backdrop{0.2, 0.5, 0.8, 1};
  const RGBAColor source{0.7, 0.3, 0.6, 1};
  IconProject project = solidProject(backdrop);
  IconLayer layer = shapeLayer(ShapeKind::roundedRectangle, 512, 512, 400, 400, source);
  layer.blendMode = GetParam().mode;
  project.layers.push_back(layer);
  const RenderedImage image = render(project, 64);

  const auto& f = GetParam().formula;
  const RGBAColor expected{f(backdrop.red, source.red), f(backdrop.green, source.green),
                           f(backdrop.blue, source.blue), 1};
  EXPECT_TRUE(colorNear(probe(image, 512, 512), expected, 0.012));
  EXPECT_TRUE(colorNear(probe(image, 40, 40), backdrop, 0.012));  // untouched outside
}

INSTANTIATE_TEST_SUITE_P(Modes, BlendModes, ::testing::ValuesIn(blendCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BlendModes, LayerOpacityMixesTheBlendedResultWithTheBackdrop) {
  const RGBAColor backdrop{0.2, 0.5, 0.8, 1};
  const RGBAColor source{0.7, 0.3, 0.6, 1};
  IconProject project = solidProject(backdrop);
  IconLayer layer = shapeLayer(ShapeKind::roundedRectangle, 512, 512, 400, 400, source);
  layer.blendMode = LayerBlendMode::multiply;
  layer.opacity = 0.5;
  project.layers.push_back(layer);
  const RenderedImage image = render(project, 64);
  // For red, multiply gives 0.14, and half way between that and the backdrop's 0.2 is 0.17.
  auto half = [](double b, double s) { return b + (multiply(b, s) - b) * 0.5; };
  EXPECT_TRUE(colorNear(probe(image, 512, 512), {half(0.2, 0.7), half(0.5, 0.3), half(0.8, 0.6), 1},
                        0.012));
}

}  // namespace
}  // namespace pictova
