#include <gtest/gtest.h>

#include <random>

#include "canvas/CanvasInteractionMath.h"
#include "gradients/HandleSeparation.h"

namespace pictova {
namespace {

// The grid search must place every handle exactly where the plain search of
// the canvas places it.
TEST(HandleSeparation, MatchesTheCanvasPlacementExactly) {
  std::mt19937 random(11);
  for (int round = 0; round < 60; ++round) {
    std::uniform_real_distribution<double> side(0, 700);
    const QSizeF size(round % 10 == 0 ? 0 : side(random), side(random));
    std::uniform_real_distribution<double> coordinate(-80, 780);
    std::vector<QPointF> points;
    const int count = 1 + round * 3;
    for (int i = 0; i < count; ++i) {
      // Repeats make coincident points common.
      if (i > 0 && random() % 3 == 0)
        points.push_back(points[random() % points.size()]);
      else
        points.emplace_back(coordinate(random), coordinate(random));
    }
    const double spacing = round % 7 == 0 ? 0 : 44;
    EXPECT_EQ(separateHandles(points, size, 24, spacing),
              CanvasInteractionMath::separateOverlappingPoints(points, size, 24, spacing))
        << "round " << round;
  }
}

// Once no free spot is left, most searches fail: the shortcuts for spots
// known to be taken must not change a single placement.
TEST(HandleSeparation, MatchesTheCanvasOnAFullSurface) {
  std::mt19937 random(5);
  std::uniform_real_distribution<double> unit(0, 1);
  for (const QSizeF size : {QSizeF(640, 320), QSizeF(130, 90), QSizeF(333.3, 47.1)}) {
    std::vector<QPointF> spread, coincident, edge;
    for (int i = 0; i < 512; ++i) {
      spread.emplace_back(unit(random) * size.width(), unit(random) * size.height());
      coincident.emplace_back(size.width() / 2, size.height() / 2);
      edge.emplace_back(unit(random) * size.width(), i % 2 ? -5.0 : size.height() + 5);
    }
    for (const auto& points : {spread, coincident, edge})
      EXPECT_EQ(separateHandles(points, size, 24, 44),
                CanvasInteractionMath::separateOverlappingPoints(points, size, 24, 44))
          << size.width() << " x " << size.height();
  }
}

TEST(HandleSeparation, StaysBoundedForExtremeSizesAndSpacings) {
  const std::vector<QPointF> points(40, QPointF(10, 10));
  const struct {
    QSizeF size;
    double spacing;
  } cases[] = {
      {{1e300, 1e300}, 1e-300}, {{INFINITY, 400}, 44}, {{400, 300}, NAN},
      {{400, 300}, INFINITY},   {{NAN, 300}, 44},
  };
  for (const auto& c : cases) EXPECT_EQ(separateHandles(points, c.size, 24, c.spacing).size(), 40u);
}

}  // namespace
}  // namespace pictova
