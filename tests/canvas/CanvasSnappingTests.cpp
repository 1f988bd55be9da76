/*
 * Checks the arithmetic that pulls a dragged layer onto guides or the grid. Three lines per axis,
 * the layer's two edges and its centre, are compared with guide candidates by nearestGuideOffset,
 * and gridSnapOffset gives the move to the grid. The snapTransform cases show the two combined:
 * each axis takes a guide within the threshold and otherwise falls back to the grid. The result
 * carries the moved transform and the guides that were hit.
 */
#include <gtest/gtest.h>

#include "canvas/CanvasSnapping.h"

namespace pictova {
namespace {

using Axis = CanvasInteractionMath::DragAxis;

TEST(CanvasSnapping, NearestGuideOffsetTable) {
  using Pair = std::optional<std::pair<double, double>>;
  struct Case {
    const char* name;
    std::array<double, 3> lines;
    std::vector<double> candidates;
    double threshold;
    Pair expected;
  } cases[] = {
      {"exactly the threshold snaps", {100, 200, 300}, {108}, 8, Pair{{8, 108}}},
      {"just beyond the threshold", {100, 200, 300}, {108.0001}, 8, std::nullopt},
      {"tie goes to the lower candidate", {100, 500, 900}, {96, 104}, 8, Pair{{-4, 96}}},
      {"tie goes to the earlier line", {508, 600, 708}, {512, 704}, 8, Pair{{4, 512}}},
      {"a closer later line wins", {508, 600, 702}, {512, 704}, 8, Pair{{2, 704}}},
      {"nothing near", {100, 200, 300}, {0, 512, 1024}, 8, std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(nearestGuideOffset(c.lines, c.candidates, c.threshold), c.expected) << c.name;
}

// Each line is rounded to the nearest multiple of 16 and the smallest move wins, with no
// threshold. For 85, 100 and 115 the targets are 80, 96 and 112, so −3 is taken.
TEST(CanvasSnapping, GridSnapOffsetRoundsHalvesAwayFromZero) {
  struct Case {
    std::array<double, 3> lines;
    double offset;
  } cases[] = {
      {{85, 100, 115}, -3},  // offsets −5, −4, −3
      {{8, 24, 40}, 8},      // 0.5, 1.5 and 2.5 round up: +8 each
      {{-8, -24, -40}, -8},  // and down below zero
      {{-8, 8, 24}, -8},     // equal sizes: the earlier line wins
      {{20, 36, 300}, -4},   // −4 and +4 tie: the earlier line wins
      {{32, 40, 48}, 0},
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(gridSnapOffset(c.lines), c.offset) << c.lines[0] << " " << c.lines[1];
}

TEST(CanvasSnapping, SnapTransformTable) {
  // Transforms are centre x, centre y, width, height and rotation, so the left edge is 558 − 50 =
  // 508, 4 short of the artboard's centre line at 512.
  const LayerTransform leftEdgeNearCentre{558, 300, 100, 100, 0};  // left edge at 508
  const LayerTransform offGrid{100, 730, 30, 30, 0};               // lines 85, 100, 115
  const LayerTransform other{700, 301, 200, 40, 30};               // unrotated edges 600, 800
  struct Case {
    const char* name;
    LayerTransform transform;
    bool enabled;
    std::vector<LayerTransform> others;
    std::optional<Axis> axis;
    // Holds the transform, then the x guides and the y guides. A grid snap leaves its list empty:
    // in the second case y moves from 300 to 302 because the bottom edge at 350 goes to 352, yet
    // only 512 is listed.
    CanvasSnapResult expected;
  } cases[] = {
      {"disabled", offGrid, false, {other}, std::nullopt, {offGrid, {}}},
      {"left edge onto the centre line; y onto the grid",
       leftEdgeNearCentre,
       true,
       {},
       std::nullopt,
       {{562, 302, 100, 100, 0}, {{512}, {}}}},
      {"no guide: the grid", offGrid, true, {}, std::nullopt, {{97, 735, 30, 30, 0}, {{}, {}}}},
      {"another layer's unrotated edge and centre",
       {597, 305, 30, 80, 0},
       true,
       {other},
       std::nullopt,
       {{600, 301, 30, 80, 0}, {{600}, {301}}}},
      {"horizontal axis leaves y alone",
       {597, 1000.3, 30, 80, 0},
       true,
       {other},
       Axis::horizontal,
       {{600, 1000.3, 30, 80, 0}, {{600}, {}}}},
      {"vertical axis leaves x alone",
       {3.3, 305, 30, 80, 0},
       true,
       {other},
       Axis::vertical,
       {{3.3, 301, 30, 80, 0}, {{}, {301}}}},
  };
  // The last argument is the threshold. In the vertical case x = 3.3 lies within 8 of the artboard
  // edge at 0, so only the axis restriction keeps it in place.
  for (const Case& c : cases)
    EXPECT_EQ(snapTransform(c.transform, c.enabled, c.others, c.axis, 8), c.expected) << c.name;
}

}  // namespace
}  // namespace pictova
