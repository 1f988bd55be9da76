/*
 * Renders small gradients to images and compares single pixels with colours worked out by hand
 * from the stop locations. The cases cover linear, radial and freeform drawing, and the last one
 * checks the geometry helper coveringRect() by numbers alone. Pixel checks go through probe() and
 * expectColor(), whose tolerance absorbs rounding and the half pixel between a sample and the
 * ideal position.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <cmath>
#include <numbers>

#include "gradients/GradientFixtures.h"
#include "gradients/GradientPreview.h"

namespace pictova {
namespace {

using testing::blue;
using testing::gradientOf;
using testing::green;
using testing::red;
using testing::stopAt;

// Truncates to whole pixels. The position must lie inside the image, so the last column of a 200
// wide image is 199.
QColor probe(const QImage& image, double x, double y) {
  return image.pixelColor(static_cast<int>(x), static_cast<int>(y));
}

// Scales the 0 to 1 channels to 0 to 255. The tolerance counts in those steps: 0.5 becomes 127.5,
// and with 6 the values 122 to 133 pass.
void expectColor(const QColor& actual, const RGBAColor& expected, int tolerance = 6) {
  EXPECT_NEAR(actual.red(), expected.red * 255, tolerance);
  EXPECT_NEAR(actual.green(), expected.green * 255, tolerance);
  EXPECT_NEAR(actual.blue(), expected.blue * 255, tolerance);
  EXPECT_NEAR(actual.alpha(), expected.alpha * 255, tolerance);
}

TEST(GradientPreview, LinearRunsAlongTheWidthAndTurnsCounterClockwise) {
  const auto flat = gradientOf(GradientKind::linear, {stopAt(0, red), stopAt(1, blue)}, 0);
  const QImage wide = GradientPreview::image(flat, {200, 100});
  expectColor(probe(wide, 0, 50), red, 4);
  expectColor(probe(wide, 199, 50), blue, 4);
  // Column 100 of 200 is halfway, so red and blue mix equally. Row 10 instead of 50 shows that
  // height has no influence at 0 degrees.
  expectColor(probe(wide, 100, 10), {0.5, 0, 0.5, 1}, 6);

  // At 90 degrees in a square the run goes from the bottom edge up.
  const auto upright = gradientOf(GradientKind::linear, {stopAt(0, red), stopAt(1, blue)}, 90);
  const QImage square = GradientPreview::image(upright, {100, 100});
  expectColor(probe(square, 50, 99), red, 4);
  expectColor(probe(square, 50, 0), blue, 4);
  // In a wider rectangle the axis stays as long as the width: the ends lie
  // beyond the top and bottom edges.
  const QImage banner = GradientPreview::image(upright, {200, 100});
  // The axis is 200 long and centred on a height of 100, so the top edge lies at (100 + 50) / 200
  // = 0.75. That gives red near 64 and blue near 191, clear of both limits.
  const QColor top = probe(banner, 100, 0);
  EXPECT_GT(top.red(), 40);
  EXPECT_LT(top.blue(), 215);
}

TEST(GradientPreview, RadialEndsAtRadiusTimesTheLongerSide) {
  auto radial = gradientOf(GradientKind::radial, {stopAt(0, red), stopAt(1, blue)});
  // The radius is 0.5 x 200 = 100 pixels. Column 150 is 50 from the centre and so halfway; the
  // corners are about 112 away, past the end, and keep the last colour.
  radial.radius = 0.5;
  const QImage image = GradientPreview::image(radial, {200, 100});
  expectColor(probe(image, 100, 50), red, 6);
  expectColor(probe(image, 150, 50), {0.5, 0, 0.5, 1}, 6);
  expectColor(probe(image, 199, 50), blue, 8);
  expectColor(probe(image, 0, 0), blue, 2);
  expectColor(probe(image, 199, 99), blue, 2);
}

TEST(GradientPreview, HardStopsStayHardAndStoredOrderDoesNotMatter) {
  // Both middle stops fall on x = 100. The probes at 97 and 102 stay just clear of the edge and
  // still catch a blend of more than a few pixels.
  const auto hard = gradientOf(
      GradientKind::linear, {stopAt(0, red), stopAt(0.5, red), stopAt(0.5, blue), stopAt(1, blue)});
  const QImage image = GradientPreview::image(hard, {200, 40});
  expectColor(probe(image, 50, 20), red, 1);
  expectColor(probe(image, 97, 20), red, 1);
  expectColor(probe(image, 102, 20), blue, 1);
  expectColor(probe(image, 150, 20), blue, 1);

  const auto sorted =
      gradientOf(GradientKind::linear, {stopAt(0, red), stopAt(0.5, green), stopAt(1, blue)}, 30);
  const auto shuffled =
      gradientOf(GradientKind::linear, {stopAt(1, blue), stopAt(0, red), stopAt(0.5, green)}, 30);
  EXPECT_EQ(GradientPreview::image(sorted, {120, 80}), GradientPreview::image(shuffled, {120, 80}));
}

TEST(GradientPreview, FreeformSingleStopCoversEverythingAndPointsSitWhereStored) {
  const auto single = gradientOf(GradientKind::freeform, {stopAt(0.3, green)});
  const QImage image = GradientPreview::image(single, {120, 90});
  for (const auto& [x, y] : {std::pair{0, 0}, {119, 89}, {60, 45}, {5, 80}})
    expectColor(probe(image, x, y), green, 1);

  // A stop with an explicit point is strongest there and fades to nothing at its radius.
  auto placed = gradientOf(GradientKind::freeform, {stopAt(0, red), stopAt(1, blue)});
  // The y coordinate counts upwards: 0.75 of 200 is 150 from the bottom, which is image row 50.
  // The probe at (150, 150) is about 141 pixels away, far outside the radius, and sees only the
  // first stop.
  placed.stops[1].x = 0.25;
  placed.stops[1].y = 0.75;
  placed.stops[1].radius = 0.2;
  const QImage points = GradientPreview::image(placed, {200, 200});
  expectColor(probe(points, 50, 50), blue, 8);
  expectColor(probe(points, 150, 150), red, 1);
}

TEST(GradientPreview, CoveringRectMapsTheCornersIntoLocalSpace) {
  auto g = gradientOf(GradientKind::linear, {stopAt(0, red)}, 90);
  g.scaleX = 2;
  const auto area = GradientPreview::coveringRect(g, 100, 50);
  // Rotated a quarter turn: the 50-high side lies along local x, halved by the scale.
  EXPECT_NEAR(area.width, 25, 1e-9);
  EXPECT_NEAR(area.height, 100, 1e-9);
  // The area is centred on the local origin, so its corner lies at minus half of each side: -25 /
  // 2 and -100 / 2.
  EXPECT_NEAR(area.x, -12.5, 1e-9);
  EXPECT_NEAR(area.y, -50, 1e-9);
}

}  // namespace
}  // namespace pictova
