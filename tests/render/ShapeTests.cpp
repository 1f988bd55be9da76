#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "render/RenderProbe.h"

namespace pictova {
namespace {

using namespace test;

struct ShapeCase {
  const char* name;
  ShapeKind shape;
  double width, height;
  Point onStroke;  // on the outline, relative to the centre
  Point outside;   // inside the frame but outside the shape
};

// Shapes centred on (512, 512), filled red with a 12-unit blue stroke.
const ShapeCase shapeCases[] = {
    {"roundedRectangle", ShapeKind::roundedRectangle, 400, 400, {-200, 0}, {-197, -197}},
    {"circle", ShapeKind::circle, 400, 400, {0, 200}, {-180, 180}},
    {"ellipse", ShapeKind::circle, 400, 200, {0, 100}, {-190, 90}},
    {"capsule", ShapeKind::capsule, 400, 200, {-200, 0}, {-190, 90}},
    {"tallCapsule", ShapeKind::capsule, 200, 400, {0, 200}, {90, 190}},
    // Apex down, flat top edge at y = +r/2.
    {"triangle", ShapeKind::triangle, 400, 400, {0, 100}, {0, 150}},
    // Vertices far left and right; flat top and bottom at ±r·sin 60°.
    {"hexagon", ShapeKind::hexagon, 400, 400, {0, 200 * 0.8660254}, {-190, 150}},
    // The lowest point straight below the centre.
    {"star", ShapeKind::star, 400, 400, {0, -197}, {-60, -150}},
};

class ShapeKinds : public ::testing::TestWithParam<ShapeCase> {};

TEST_P(ShapeKinds, FillInsideStrokeOnTheOutlineNothingOutside) {
  const ShapeCase& c = GetParam();
  IconProject project = blankProject();
  IconLayer layer = shapeLayer(c.shape, 512, 512, c.width, c.height, red);
  layer.cornerRadius = 60;
  layer.strokeColor = blue;
  layer.strokeWidth = 12;
  project.layers.push_back(layer);
  const RenderedImage image = render(project);

  EXPECT_TRUE(colorNear(probe(image, 512.5, 512.5), red)) << "centre";
  EXPECT_TRUE(colorNear(probe(image, 512 + c.onStroke.x, 512 + c.onStroke.y), blue, 0.06))
      << "outline";
  EXPECT_TRUE(colorNear(probe(image, 512 + c.outside.x, 512 + c.outside.y), transparent))
      << "outside";
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShapeKinds, ::testing::ValuesIn(shapeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ShapePaths, PolygonAndStarVertices) {
  const Rect square{0, 0, 100, 100};
  const Path triangle = IconRenderer::polygonPath(3, square, -std::numbers::pi / 2);
  ASSERT_EQ(triangle.elements().size(), 4u);  // move, 2 lines, close
  EXPECT_NEAR(triangle.elements()[0].points[0].x, 50, 1e-9);
  EXPECT_NEAR(triangle.elements()[0].points[0].y, 0, 1e-9);  // apex at the bottom

  const Path hexagon = IconRenderer::polygonPath(6, Rect{0, 0, 200, 100}, 0);
  EXPECT_NEAR(hexagon.elements()[0].points[0].x, 150, 1e-9);  // radius from the shorter side
  EXPECT_NEAR(hexagon.elements()[0].points[0].y, 50, 1e-9);

  const Path star = IconRenderer::starPath(5, square);
  ASSERT_EQ(star.elements().size(), 11u);
  EXPECT_NEAR(star.elements()[0].points[0].y, 0, 1e-9);               // outer point down
  EXPECT_NEAR(star.elements()[5].points[0].y, 50 + 0.44 * 50, 1e-9);  // inner point up

  EXPECT_TRUE(IconRenderer::polygonPath(0, square, 0).isEmpty());
}

TEST(ShapeStroke, NeedsAColourAndDefaultsToEightUnits) {
  IconProject project = blankProject();
  IconLayer layer = shapeLayer(ShapeKind::roundedRectangle, 512, 512, 400, 400, red);
  layer.cornerRadius = 0;
  layer.strokeWidth = 12;  // without a colour: no stroke
  project.layers.push_back(layer);
  RenderedImage image = render(project);
  EXPECT_TRUE(colorNear(probe(image, 312 - 3, 512), transparent));

  // An 8-unit stroke: 4 units outside the frame.
  project.layers[0].strokeColor = blue;
  project.layers[0].strokeWidth.reset();
  image = render(project);
  EXPECT_TRUE(colorNear(probe(image, 312 - 3, 512), blue));
  EXPECT_TRUE(colorNear(probe(image, 312 - 6, 512), transparent));

  for (double bad : {0.0, -4.0, std::nan("")}) {
    project.layers[0].strokeWidth = bad;
    image = render(project);
    EXPECT_TRUE(colorNear(probe(image, 312 - 3, 512), transparent)) << bad;
  }
}

TEST(ShapeCorners, OversizeRadiusIsLimitedToHalfTheShorterSide) {
  // A radius of 500 on a 400 x 200 frame draws a capsule (radius 100).
  IconProject project = blankProject();
  IconLayer layer = shapeLayer(ShapeKind::roundedRectangle, 512, 512, 400, 200, red);
  layer.cornerRadius = 500;
  project.layers.push_back(layer);
  const RenderedImage image = render(project);
  EXPECT_TRUE(colorNear(probe(image, 312 + 2, 512), red));  // the round end's tip
  EXPECT_TRUE(colorNear(probe(image, 512, 612 - 2), red));  // the straight top edge
  EXPECT_TRUE(colorNear(probe(image, 312 + 10, 612 - 10), transparent));
}

}  // namespace
}  // namespace pictova
