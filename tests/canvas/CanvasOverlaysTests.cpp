/*
 * Checks the outlines drawn over the artboard as plain geometry, without painting anything. Mask
 * shapes are probed by asking whether chosen points lie inside the path, while the safe area, grid
 * and guide overlays are read through static functions that take a view size and return strokes,
 * lines or a path. Platform tables feed those functions, and later cases check where their results
 * land in a view. Only the naming check constructs an overlay widget.
 */
#include <gtest/gtest.h>

#include "canvas/CanvasOverlays.h"
#include "canvas/PlatformIconShape.h"

namespace pictova {
namespace {

TEST(PlatformIconShape, CornerRadiiAndMasks) {
  const PlatformIconShape apple{appleMaskCornerFraction};
  // The radius is a fraction of the shorter side: 0.2237 × 50 gives 11.185, so the width of 100
  // plays no part.
  EXPECT_NEAR(apple.cornerRadius({100, 50}), 11.185, 1e-9);
  EXPECT_NEAR(apple.cornerRadius({1024, 1024}), 229.0688, 1e-9);

  // A corner fraction of 0 is the plain rectangle; a rounded one cuts the corner
  // but keeps the middle of every edge.
  const QRectF square(0, 0, 100, 100);
  EXPECT_TRUE(PlatformIconShape{0}.path(square).contains(QPointF(0.5, 0.5)));
  const QPainterPath rounded = apple.path(square);
  // The cut reaches about 6.5 units along the diagonal here, so (2, 2) falls outside, while points
  // half a unit from the edge middles stay inside.
  EXPECT_FALSE(rounded.contains(QPointF(2, 2)));
  EXPECT_TRUE(rounded.contains(QPointF(50, 0.5)));
  EXPECT_TRUE(rounded.contains(QPointF(99.5, 50)));
  EXPECT_EQ(rounded.boundingRect(), square);
  // The corner passes close to the circular arc's midpoint of the same radius.
  const double r = apple.cornerRadius(square.size()), inset = r * (1 - std::sqrt(0.5));
  // With a side of 100, r is 22.37 and inset about 6.55, so the outline has to cross the diagonal
  // between roughly 6.25 and 6.85.
  EXPECT_TRUE(rounded.contains(QPointF(inset + 0.3, inset + 0.3)));
  EXPECT_FALSE(rounded.contains(QPointF(inset - 0.3, inset - 0.3)));

  EXPECT_TRUE(platformMaskShape(PreviewPlatform::windows, square).contains(QPointF(1, 1)));
  EXPECT_TRUE(platformMaskShape(PreviewPlatform::website, square).contains(QPointF(1, 1)));
  // (10, 10) is about 56.6 from the centre, beyond the circle's radius of 50; (50, 1) is 49 away
  // and so inside.
  const QPainterPath circle = platformMaskShape(PreviewPlatform::android, square);
  EXPECT_FALSE(circle.contains(QPointF(10, 10)));
  EXPECT_TRUE(circle.contains(QPointF(50, 1)));
  EXPECT_FALSE(platformMaskShape(PreviewPlatform::macOS, square).contains(QPointF(2, 2)));
}

TEST(PlatformIconShape, SquircleOutlineKeepsItsRadiusRelativeToTheArtboard) {
  // The corner is given relative to the artboard and converted to a fraction of the smaller
  // outline: 0.1237 / 0.8 = 0.154625. A zero size or a negative corner yields 0 instead of a
  // division by zero or a negative radius.
  EXPECT_NEAR(safeAreaSquircleCornerFraction(0.8, 0.1237), 0.154625, 1e-12);
  EXPECT_EQ(safeAreaSquircleCornerFraction(0, 0.1237), 0);
  EXPECT_EQ(safeAreaSquircleCornerFraction(0.8, -0.1), 0);
  const QPainterPath square =
      safeAreaOutlineShape(SafeAreaOutlineKind::squircle, 0, 0.2, QRectF(0, 0, 10, 10));
  // The rectangle passed in sets the extent. A size of 0 only brings the corner fraction down to
  // 0, which leaves a plain square despite the corner of 0.2.
  EXPECT_TRUE(square.contains(QPointF(0.1, 0.1)));
}

TEST(SafeAreaOverlay, OutlinesPerPlatform) {
  using Kind = SafeAreaOutlineKind;
  struct Case {
    PreviewPlatform platform;
    // Empty where the platform draws no mask outline; maskSize is then not compared.
    std::optional<Kind> mask;
    double maskSize;
    Kind zone;
    double zoneSize, zoneCorner;
  } cases[] = {
      {PreviewPlatform::iOS, Kind::squircle, 1, Kind::squircle, 0.8, 0.1237},
      {PreviewPlatform::macOS, Kind::squircle, 1, Kind::squircle, 0.8, 0.1237},
      {PreviewPlatform::watchOS, Kind::circle, 1, Kind::circle, 0.8, 0},
      {PreviewPlatform::android, Kind::circle, 2.0 / 3, Kind::circle, 0.6111111111111112, 0},
      {PreviewPlatform::windows, std::nullopt, 0, Kind::rectangle, 0.75, 0},
      {PreviewPlatform::website, std::nullopt, 0, Kind::circle, 0.8, 0},
  };
  for (const Case& c : cases) {
    auto outlines = SafeAreaOverlay::outlines(c.platform);
    // Has to be an ASSERT: it ends the test on a mismatch, before the mask is dereferenced below.
    ASSERT_EQ(outlines.mask.has_value(), c.mask.has_value());
    if (c.mask) {
      EXPECT_EQ(outlines.mask->kind, *c.mask);
      EXPECT_DOUBLE_EQ(outlines.mask->size, c.maskSize);
    }
    EXPECT_EQ(outlines.safeZone.kind, c.zone);
    EXPECT_DOUBLE_EQ(outlines.safeZone.size, c.zoneSize);
    EXPECT_NEAR(outlines.safeZone.corner, c.zoneCorner, 1e-12);
    EXPECT_EQ(SafeAreaOverlay::strokes(c.platform, {300, 300}).size(), c.mask ? 2u : 1u);
  }
}

TEST(SafeAreaOverlay, CentredOnTheLargestSquareAndNamedForThePlatform) {
  // The largest square in 400 × 300 has side 300 and starts at x = (400 − 300) / 2 = 50. The safe
  // zone takes 0.8 of it, 240, inset by 30 on each side, hence (80, 30). The solid mask comes
  // first and the dashed zone second.
  auto strokes = SafeAreaOverlay::strokes(PreviewPlatform::iOS, {400, 300});
  ASSERT_EQ(strokes.size(), 2u);
  EXPECT_FALSE(strokes[0].dashed);
  EXPECT_EQ(strokes[0].path.boundingRect(), QRectF(50, 0, 300, 300));
  EXPECT_TRUE(strokes[1].dashed);
  EXPECT_EQ(strokes[1].path.boundingRect(), QRectF(80, 30, 240, 240));
  EXPECT_TRUE(SafeAreaOverlay::strokes(PreviewPlatform::iOS, {400, 0}).empty());

  SafeAreaOverlay overlay(PreviewPlatform::android);
  EXPECT_EQ(overlay.objectName(), "Android Safe Area");
  EXPECT_EQ(overlay.accessibleName(), "Platform safe area");
  auto android = SafeAreaOverlay::strokes(PreviewPlatform::android, {300, 300});
  EXPECT_NEAR(android[0].path.boundingRect().width(), 200, 1e-9);
  // 66 / 108 is the 0.6111 of the platform table; on a side of 300 it gives about 183.3.
  EXPECT_NEAR(android[1].path.boundingRect().width(), 300 * 66.0 / 108, 1e-9);
}

TEST(GridOverlay, LineCountsAndWidths) {
  auto major = GridOverlay::lines({512, 256}, false);
  ASSERT_EQ(major.size(), 34u);  // 17 vertical, 17 horizontal, both edges included
  // Vertical lines come first, at indices 0 to 16, and horizontal ones start at 17. Both
  // directions have 16 divisions, so this oblong view has steps of 32 across and 16 down.
  EXPECT_EQ(major[0].line, QLineF(0, 0, 0, 256));
  EXPECT_EQ(major[16].line, QLineF(512, 0, 512, 256));
  EXPECT_EQ(major[17].line, QLineF(0, 0, 512, 0));
  EXPECT_EQ(major[0].width, 1.0);

  auto all = GridOverlay::lines({512, 512}, true);
  // 64 minor divisions give 65 lines in each direction. The 34 major lines are added on top, not
  // substituted for the minor ones they coincide with: 130 + 34 = 164.
  ASSERT_EQ(all.size(), 2u * 65 + 34);
  EXPECT_EQ(all.front().width, 0.5);  // minor lines first, major ones over them
  EXPECT_EQ(all.back().width, 1.0);
}

TEST(AlignmentGuidesOverlay, GuidePositions) {
  EXPECT_TRUE(AlignmentGuidesOverlay::path({200, 100}, {}).isEmpty());
  // The first list holds x guides and the second y guides, in artboard units of 1024 a side: 512 /
  // 1024 × 200 = 100. Each guide adds a move and a line, so two guides make four elements.
  auto path = AlignmentGuidesOverlay::path({200, 100}, {{512}, {0}});
  ASSERT_EQ(path.elementCount(), 4);
  EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(100, 0));  // the centre line
  EXPECT_EQ(QPointF(path.elementAt(1)), QPointF(100, 100));
  EXPECT_EQ(QPointF(path.elementAt(2)), QPointF(0, 100));  // y = 0 is the bottom edge
  EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(200, 100));
}

}  // namespace
}  // namespace pictova
