#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "render/RenderProbe.h"

namespace pictova {
namespace {

using namespace test;

IconGradient twoStop(GradientKind kind, RGBAColor from, RGBAColor to) {
  IconGradient g;
  g.kind = kind;
  g.angle = 0;
  g.stops = {GradientStop{Uuid::generate(), 0, from, {}, {}, {}},
             GradientStop{Uuid::generate(), 1, to, {}, {}, {}}};
  return g;
}

RGBAColor mix(RGBAColor a, RGBAColor b, double t) {
  return {a.red + (b.red - a.red) * t, a.green + (b.green - a.green) * t,
          a.blue + (b.blue - a.blue) * t, a.alpha + (b.alpha - a.alpha) * t};
}

// A square-cornered 200 x 100 shape layer centred on (512, 512): the frame
// spans x 412...612 and y 462...562.
IconProject gradientShape(const IconGradient& gradient) {
  IconProject project = blankProject();
  IconLayer layer = shapeLayer(ShapeKind::roundedRectangle, 512, 512, 200, 100, white);
  layer.cornerRadius = 0;
  layer.gradient = gradient;
  project.layers.push_back(layer);
  return project;
}

TEST(GradientFill, LinearAtZeroRunsLeftToRight) {
  const RenderedImage image = render(gradientShape(twoStop(GradientKind::linear, red, blue)));
  EXPECT_TRUE(colorNear(probe(image, 412.5, 512), red, 0.03));
  EXPECT_TRUE(colorNear(probe(image, 512, 512), mix(red, blue, 0.5), 0.03));
  EXPECT_TRUE(colorNear(probe(image, 611.5, 512), blue, 0.03));
}

TEST(GradientFill, LinearAtNinetyRunsUpAlongAnAxisAsLongAsTheWidth) {
  IconGradient g = twoStop(GradientKind::linear, red, blue);
  g.angle = 90;
  const RenderedImage image = render(gradientShape(g));
  EXPECT_TRUE(colorNear(probe(image, 512, 462.5), mix(red, blue, 0.25), 0.03));  // bottom
  EXPECT_TRUE(colorNear(probe(image, 512, 561.5), mix(red, blue, 0.75), 0.03));  // top
}

TEST(GradientFill, RadialReachesItsLastStopAtRadiusTimesTheLongerSide) {
  IconGradient g = twoStop(GradientKind::radial, red, blue);
  g.radius = 0.25;  // 0.25 x 200 = 50 units
  const RenderedImage image = render(gradientShape(g));
  EXPECT_TRUE(colorNear(probe(image, 512, 512), red, 0.03));
  EXPECT_TRUE(colorNear(probe(image, 512 + 25, 512), mix(red, blue, 0.5), 0.03));
  EXPECT_TRUE(colorNear(probe(image, 512 + 80, 512), blue));  // beyond: the last colour
}

TEST(GradientFill, FreeformPlacesBlobsOnTheirPointsOverTheBaseColour) {
  IconGradient g;
  g.kind = GradientKind::freeform;
  g.angle = 0;
  g.stops = {GradientStop{Uuid::generate(), 0, red, {}, {}, {}},
             GradientStop{Uuid::generate(), 1, blue, 1.0, 1.0, 0.3}};  // top-right corner
  const RenderedImage image = render(gradientShape(g));
  // The base (first stop) fills the frame; the first stop's own blob is red on red.
  EXPECT_TRUE(colorNear(probe(image, 413, 463), red));
  // The blue blob (radius 0.3 x 100 = 30) is centred on the top-right corner.
  EXPECT_TRUE(colorNear(probe(image, 611.5, 561.5), blue, 0.05));
  EXPECT_TRUE(colorNear(probe(image, 612 - 40, 512), red));  // beyond its reach
}

// scaleX stretches the rings along the gradient's own x axis, which the
// angle turns: at 0 degrees it widens them, at 90 it makes them taller.
TEST(GradientFill, RadialScaleFollowsTheAngle) {
  IconGradient g = twoStop(GradientKind::radial, red, blue);
  g.radius = 0.25;  // 50 units
  g.scaleX = 2;
  const RenderedImage wide = render(gradientShape(g));
  EXPECT_TRUE(colorNear(probe(wide, 512 + 50, 512), mix(red, blue, 0.5), 0.03));
  EXPECT_TRUE(colorNear(probe(wide, 512, 512 + 25), mix(red, blue, 0.5), 0.03));

  g.angle = 90;
  const RenderedImage tall = render(gradientShape(g));
  EXPECT_TRUE(colorNear(probe(tall, 512, 512 + 40), mix(red, blue, 0.4), 0.03));
  EXPECT_TRUE(colorNear(probe(tall, 512 + 25, 512), mix(red, blue, 0.5), 0.03));
  EXPECT_TRUE(colorNear(probe(tall, 512 + 60, 512), blue, 0.03));

  g.scaleX.reset();
  g.scaleY = 0.5;  // y of the turned frame is the screen's x
  const RenderedImage narrow = render(gradientShape(g));
  EXPECT_TRUE(colorNear(probe(narrow, 512 + 12.5, 512), mix(red, blue, 0.5), 0.03));
  EXPECT_TRUE(colorNear(probe(narrow, 512, 512 + 25), mix(red, blue, 0.5), 0.03));
}

// Freeform points and blobs live in the gradient frame: the angle turns a
// point about the centre and the scales move it and squeeze its blob.
TEST(GradientFill, FreeformPointsFollowAngleAndScale) {
  IconGradient g;
  g.kind = GradientKind::freeform;
  g.angle = 0;
  g.stops = {GradientStop{Uuid::generate(), 0, red, {}, {}, {}},
             GradientStop{Uuid::generate(), 1, blue, 1.0, 0.5, 0.2}};  // right edge, radius 20
  g.scaleX = 0.5;
  const RenderedImage squeezed = render(gradientShape(g));
  EXPECT_TRUE(colorNear(probe(squeezed, 562, 512), blue, 0.08));      // moved halfway in
  EXPECT_TRUE(colorNear(probe(squeezed, 562 + 15, 512), red, 0.05));  // blob 10 wide
  EXPECT_TRUE(colorNear(probe(squeezed, 562, 512 + 15), mix(blue, red, 0.75), 0.05));  // 20 high
  EXPECT_TRUE(colorNear(probe(squeezed, 611, 512), red, 0.05));

  g.angle = 90;
  const RenderedImage turned = render(gradientShape(g));
  EXPECT_TRUE(colorNear(probe(turned, 512, 561.5), blue, 0.1));  // turned to the top edge
  EXPECT_TRUE(colorNear(probe(turned, 562, 512), red, 0.05));
}

// Stops without coordinates sit 0.42 x spread from the centre, in the
// direction 1.7 x index + 2 pi x location radians.
TEST(GradientFill, FreeformStopsWithoutCoordinatesCircleTheCentre) {
  IconGradient g;
  g.kind = GradientKind::freeform;
  g.angle = 0;
  g.radius = 0.5;  // spread 50 units on the 100-unit side: 21 units out
  g.stops = {GradientStop{Uuid::generate(), 0, red, {}, {}, 0.01},
             GradientStop{Uuid::generate(), 0.5, blue, {}, {}, 0.1}};  // blob radius 10
  const RenderedImage image = render(gradientShape(g));
  const double theta = 1.7 + std::numbers::pi;
  const Point point{512 + std::cos(theta) * 21, 512 + std::sin(theta) * 21};
  EXPECT_TRUE(colorNear(probe(image, point.x, point.y), blue, 0.08));
  EXPECT_TRUE(colorNear(probe(image, 512, 512), red, 0.05));
  EXPECT_TRUE(colorNear(probe(image, 1024 - point.x, 1024 - point.y), red, 0.05));
  EXPECT_TRUE(colorNear(probe(image, 413, 463), red, 0.05));  // the first stop is the base
}

TEST(GradientFill, TwoColourFillRunsFromTopLeftToBottomRight) {
  IconProject project = blankProject();
  IconLayer layer = shapeLayer(ShapeKind::roundedRectangle, 512, 512, 200, 200, red);
  layer.cornerRadius = 0;
  layer.gradientEnd = blue;
  project.layers.push_back(layer);
  const RenderedImage image = render(project);
  EXPECT_TRUE(colorNear(probe(image, 412.5, 611.5), red, 0.03));
  EXPECT_TRUE(colorNear(probe(image, 611.5, 412.5), blue, 0.03));
  EXPECT_TRUE(colorNear(probe(image, 412.5, 412.5), mix(red, blue, 0.5), 0.03));
}

TEST(GradientFill, LayerThatDoesNotUseItsGradientIsFlat) {
  IconProject project = gradientShape(twoStop(GradientKind::linear, red, blue));
  project.layers[0].gradientEnabled = false;
  project.layers[0].fill = green;
  const RenderedImage image = render(project);
  EXPECT_TRUE(colorNear(probe(image, 413, 512), green));
  EXPECT_TRUE(colorNear(probe(image, 611, 512), green));
}

// Text filled with a gradient: a wide line of full blocks covers the frame's
// middle, so the fill's colours can be read across it.
IconProject gradientText(const IconGradient& gradient) {
  IconProject project = blankProject();
  IconLayer layer;
  layer.kind = LayerKind::text;
  layer.text = "\u2588\u2588\u2588\u2588\u2588\u2588";
  layer.fontName = "DejaVuSans";
  layer.fontSize = 120;
  layer.transform = {512, 512, 600, 200, 0};
  layer.fill = white;
  layer.gradient = gradient;
  project.layers.push_back(layer);
  return project;
}

TEST(GradientFill, TextTakesALinearGradientAcrossItsFrame) {
  const RenderedImage image = render(gradientText(twoStop(GradientKind::linear, red, blue)));
  // The frame spans x 212...812; the blocks are centred in it.
  const Size size = IconRenderer::textSize(gradientText({}).layers[0]);
  const double left = 512 - size.width / 2 + 4, right = 512 + size.width / 2 - 4;
  EXPECT_TRUE(colorNear(probe(image, left, 512), mix(red, blue, (left - 212) / 600), 0.03));
  EXPECT_TRUE(colorNear(probe(image, right, 512), mix(red, blue, (right - 212) / 600), 0.03));
  EXPECT_TRUE(colorNear(probe(image, 512, 512 + size.height / 2 + 10), transparent));
}

TEST(GradientFill, FreeformTextKeepsTheUnionOfItsBlobs) {
  // Applied blob by blob with source-in, each blob would erase the text
  // outside it, leaving only where every blob reaches.
  IconGradient g;
  g.kind = GradientKind::freeform;
  g.angle = 0;
  g.stops = {GradientStop{Uuid::generate(), 0, red, 0.15, 0.5, 0.2},
             GradientStop{Uuid::generate(), 1, blue, 0.85, 0.5, 0.2}};
  const RenderedImage image = render(gradientText(g));
  // Blobs of radius 40 centred on x 302 and 722, both on the text.
  EXPECT_TRUE(colorNear(probe(image, 302, 512), red, 0.03));
  EXPECT_TRUE(colorNear(probe(image, 512, 512), red, 0.03));  // the base colour, no blob
  EXPECT_TRUE(colorNear(probe(image, 722, 512), blue, 0.03));
}

}  // namespace
}  // namespace pictova
