/*
 * Checks the canvas geometry with plain values, without a widget. Layers live in artboard units,
 * 1024 to a side with y growing upward, while pointer positions and drags come in view points with
 * y growing downward, so many expected values carry a scale and a flipped sign. Most functions
 * take a table of transforms by layer id and return a new table, a set of ids or a point. Expected
 * numbers are worked out by hand, and one test checks the rules of a clamped drag over random
 * layouts instead.
 */
#include <gtest/gtest.h>

#include <random>

#include "canvas/ArtboardOverflow.h"
#include "canvas/CanvasInteractionMath.h"

namespace pictova {
namespace {

namespace CIM = CanvasInteractionMath;

// x and y are the centre of the layer, not a corner: frame(512, 512) spans 462 to 562 on both
// axes.
LayerTransform frame(double x, double y, double w = 100, double h = 100, double rotation = 0) {
  return {x, y, w, h, rotation};
}

IconLayer layerAt(LayerTransform transform, bool visible = true) {
  IconLayer layer;
  layer.transform = transform;
  layer.isVisible = visible;
  return layer;
}

TEST(CanvasInteractionMath, MarqueeHitsRotatedBoundsOnlyWhenTheyOverlap) {
  // Artboard drawn at 1024 pt, so one unit is one point; the layer spans
  // x 462…562 and, measured downward from the top, y 462…562.
  const Uuid id = Uuid::generate();
  const TransformTable square{{id, frame(512, 512)}};
  const TransformTable diamond{{id, frame(512, 512, 100, 100, 45)}};
  const QSizeF artboard(1024, 1024);
  // Start and end are view points in any order, and size is the artboard as drawn. Sharing only an
  // edge or a corner is no hit, and a marquee 0.5 pt wide is too thin where 0.6 is enough. The
  // diamond's bounds begin at 512 - 70.71 = 441.29, so a marquee ending at 441 misses and one from
  // 442 hits. The tables are held by reference and must outlive the cases.
  struct Case {
    const char* name;
    const TransformTable& table;
    QPointF start, end;
    QSizeF size;
    bool hit;
  } cases[] = {
      {"covers the layer", square, {400, 400}, {600, 600}, artboard, true},
      {"dragged the other way", square, {600, 600}, {400, 400}, artboard, true},
      {"0.5 pt wide selects nothing", square, {500, 400}, {500.5, 500}, artboard, false},
      {"0.6 x 0.6 pt inside the bounds", square, {500, 500}, {500.6, 500.6}, artboard, true},
      {"only shares the left edge", square, {400, 400}, {462, 600}, artboard, false},
      {"overlaps the left edge a little", square, {400, 400}, {462.1, 600}, artboard, true},
      {"only shares a corner", square, {400, 400}, {462, 462}, artboard, false},
      // The rotated square reaches 70.71 units from its centre: a marquee in
      // the box's corner, outside the diamond's outline, still hits.
      {"corner of the rotated bounds", diamond, {442, 442}, {450, 450}, artboard, true},
      {"outside the rotated bounds", diamond, {430, 430}, {441, 441}, artboard, false},
      {"artboard of no size", square, {0, 0}, {1024, 1024}, QSizeF(0, 0), false},
      {"artboard of no height", square, {0, 0}, {1024, 1024}, QSizeF(1024, 0), false},
      // At half size the layer sits at 231…281 points.
      {"scaled artboard", square, {270, 270}, {300, 300}, QSizeF(512, 512), true},
      {"scaled artboard, beside it", square, {282, 270}, {300, 300}, QSizeF(512, 512), false},
  };
  for (const Case& c : cases) {
    auto hits = CIM::layerIDsInMarquee(c.table, c.start, c.end, c.size);
    EXPECT_EQ(hits.count(id) == 1, c.hit) << c.name;
  }
}

// A layer of no width has bounds without area, which a plain rectangle intersection such as
// QRectF's counts as empty. It must still be selectable; the second layer lies outside the marquee
// and shows that not everything is hit.
TEST(CanvasInteractionMath, MarqueeHitsALayerOfNoWidthInsideIt) {
  const Uuid line = Uuid::generate();
  const Uuid away = Uuid::generate();
  TransformTable table{{line, frame(512, 512, 0, 200)}, {away, frame(100, 100)}};
  EXPECT_EQ(CIM::layerIDsInMarquee(table, {400, 400}, {600, 600}, {1024, 1024}),
            std::set<Uuid>{line});
}

// The group moves by one shared offset, limited by its outermost centres. With centres at x 900
// and 1000 it can go right by 1024 - 1000 = 24 and left by 900. The lowest centre, at y 300,
// limits the way down. A drag of -50 points at scale 0.5 becomes -50 / 0.5 = -100, and flipped it
// is 100 units up.
TEST(CanvasInteractionMath, TranslateClampedHoldsTheGroupInside) {
  const Uuid a = Uuid::generate(), b = Uuid::generate();
  const TransformTable start{{a, frame(900, 500)}, {b, frame(1000, 300)}};
  struct Case {
    const char* name;
    QSizeF translation;
    double scale;
    double dx, dy;
  } cases[] = {
      {"100 right stops at 24", {100, 0}, 1, 24, 0},
      {"2000 left stops at 900", {-2000, 0}, 1, -900, 0},
      {"view y down is artboard y up", {0, -50}, 0.5, 0, 100},
      {"down stops at the lowest centre", {0, 1000}, 1, 0, -300},
      {"scale 0 leaves it", {100, 100}, 0, 0, 0},
      {"negative scale leaves it", {100, 100}, -1, 0, 0},
  };
  for (const Case& c : cases) {
    auto moved = CIM::translateClamped(start, c.translation, c.scale, 1024);
    EXPECT_DOUBLE_EQ(moved.at(a).x, 900 + c.dx) << c.name;
    EXPECT_DOUBLE_EQ(moved.at(a).y, 500 + c.dy) << c.name;
    EXPECT_DOUBLE_EQ(moved.at(b).x, 1000 + c.dx) << c.name;
    EXPECT_DOUBLE_EQ(moved.at(b).y, 300 + c.dy) << c.name;
    EXPECT_EQ(moved.at(a).width, 100) << c.name;
  }
  // An empty table has no outermost centre to clamp by and must come back empty.
  EXPECT_TRUE(CIM::translateClamped({}, {5, 5}, 1, 1024).empty());
}

TEST(CanvasInteractionMath, TranslateClampedFromOutsidePullsBackAndUpperLimitWins) {
  const Uuid a = Uuid::generate(), b = Uuid::generate();
  // Centres spanning more than the artboard: the upper limit decides.
  auto wide = CIM::translateClamped({{a, frame(-100, 10)}, {b, frame(1100, 10)}}, {0, 0}, 1, 1024);
  // The left centre asks for an offset of at least 100, the right one for at most 1024 - 1100 =
  // -76. Both cannot hold, and -76 is applied: -100 - 76 = -176.
  EXPECT_DOUBLE_EQ(wide.at(a).x, -176);
  EXPECT_DOUBLE_EQ(wide.at(b).x, 1024);
  // Beyond the left edge: pulled back on the first change, even without movement.
  auto left = CIM::translateClamped({{a, frame(-50, 10)}, {b, frame(50, 10)}}, {0, 0}, 1, 1024);
  // The leftmost centre needs 50 to reach 0, and the other layer moves by the same 50.
  EXPECT_DOUBLE_EQ(left.at(a).x, 0);
  EXPECT_DOUBLE_EQ(left.at(b).x, 100);
  // A non-finite pointer translation moves nothing along that axis.
  auto bad = CIM::translateClamped({{a, frame(50, 60)}}, {NAN, 10}, 1, 1024);
  EXPECT_DOUBLE_EQ(bad.at(a).x, 50);
  // The y axis still moves: 10 points down is 10 units less, 60 - 10 = 50.
  EXPECT_DOUBLE_EQ(bad.at(a).y, 50);
}

// Over random layouts and drags: centres stay on the artboard, the layers keep
// their offsets to one another, and a drag that fits is applied in full.
TEST(CanvasInteractionMath, TranslateClampedPropertyOverRandomLayouts) {
  // A fixed seed gives the same sequence on each run, so a failing round can be repeated.
  std::mt19937 random(20261214);
  std::uniform_real_distribution<double> position(0, 1024);
  // Divided by the scale, a drag reaches from nothing to 3000 / 0.05 = 60000 units, so both
  // fitting and clamped drags can occur.
  std::uniform_real_distribution<double> drag(-3000, 3000);
  std::uniform_real_distribution<double> scaleOf(0.05, 4);
  std::uniform_int_distribution<int> countOf(1, 8);
  for (int round = 0; round < 500; ++round) {
    TransformTable start;
    const int count = countOf(random);
    for (int i = 0; i < count; ++i)
      start.emplace(Uuid::generate(), frame(position(random), position(random)));
    const QSizeF translation(drag(random), drag(random));
    const double scale = scaleOf(random);
    auto moved = CIM::translateClamped(start, translation, scale, 1024);
    ASSERT_EQ(moved.size(), start.size());
    // There is at least one layer, as the count starts at 1. Its movement is the reference the
    // others must match.
    const auto& [firstID, firstStart] = *start.begin();
    const double dx = moved.at(firstID).x - firstStart.x;
    const double dy = moved.at(firstID).y - firstStart.y;
    // Starting from the opposite ends works because the random centres lie between 0 and 1024.
    double minX = 1024, maxX = 0, minY = 1024, maxY = 0;
    for (const auto& [id, t] : start) {
      minX = std::min(minX, t.x), maxX = std::max(maxX, t.x);
      minY = std::min(minY, t.y), maxY = std::max(maxY, t.y);
      const LayerTransform& m = moved.at(id);
      EXPECT_NEAR(m.x - t.x, dx, 1e-9);
      EXPECT_NEAR(m.y - t.y, dy, 1e-9);
      EXPECT_GE(m.x, -1e-9);
      EXPECT_LE(m.x, 1024 + 1e-9);
      EXPECT_GE(m.y, -1e-9);
      EXPECT_LE(m.y, 1024 + 1e-9);
      EXPECT_EQ(m.width, t.width);
      EXPECT_EQ(m.rotation, t.rotation);
    }
    const double wantX = translation.width() / scale;
    const double wantY = -translation.height() / scale;
    // The full drag is demanded only where the outermost centres stay inside. The axes are judged
    // apart, so a drag stopped in x must still be applied in full in y.
    if (minX + wantX >= 0 && maxX + wantX <= 1024) {
      EXPECT_NEAR(dx, wantX, 1e-9);
    }
    if (minY + wantY >= 0 && maxY + wantY <= 1024) {
      EXPECT_NEAR(dy, wantY, 1e-9);
    }
  }
}

TEST(CanvasInteractionMath, GroupRotationTurnsClockwiseAboutTheBoundsCentre) {
  const Uuid a = Uuid::generate(), b = Uuid::generate();
  EXPECT_EQ(selectionBoundsCenter({}), QPointF(0, 0));
  // The bounds join x 50…150 with 250…350 and y 50…150 with -50…250, which gives 50…350 by -50…250
  // and the centre (200, 100).
  EXPECT_EQ(selectionBoundsCenter({{a, frame(100, 100)}, {b, frame(300, 100, 100, 300)}}),
            QPointF(200, 100));

  auto turned = rotateTransformsAboutCenter({{a, frame(100, 100)}, {b, frame(300, 100)}}, 90);
  // The centre is (200, 100). With y upward, a quarter turn clockwise takes the left layer to the
  // top, y 200, and the right one to the bottom, y 0.
  EXPECT_NEAR(turned.at(a).x, 200, 1e-9);
  EXPECT_NEAR(turned.at(a).y, 200, 1e-9);
  EXPECT_NEAR(turned.at(b).x, 200, 1e-9);
  EXPECT_NEAR(turned.at(b).y, 0, 1e-9);
  EXPECT_DOUBLE_EQ(turned.at(a).rotation, 90);
  EXPECT_EQ(turned.at(a).width, 100);

  // The sum is brought into 0 up to but not including 360: 350 + 20 = 370 gives 10, and 10 - 30 =
  // -20 gives 340. The tiny negative angle is the trap: -1e-14 + 360 rounds to exactly 360 in a
  // double and must come out as 0.
  struct Case {
    double start, angle, end;
  } cases[] = {{350, 20, 10}, {10, -30, 340}, {0, 720, 0}, {0, -1e-14, 0}, {90, -90, 0}};
  for (const Case& c : cases) {
    // Two layers are needed, since a single one is returned unturned.
    auto table = rotateTransformsAboutCenter(
        {{a, frame(0, 0, 10, 10, c.start)}, {b, frame(10, 0, 10, 10, c.start)}}, c.angle);
    EXPECT_NEAR(table.at(a).rotation, c.end, 1e-9) << c.start << " + " << c.angle;
    EXPECT_LT(table.at(a).rotation, 360);
  }
  // One layer alone is not turned by the group rotation.
  TransformTable single{{a, frame(100, 100, 100, 100, 30)}};
  EXPECT_EQ(rotateTransformsAboutCenter(single, 45), single);
}

TEST(CanvasInteractionMath, OverflowTestAndInsets) {
  EXPECT_FALSE(layersExceedArtboard({}));
  EXPECT_FALSE(layersExceedArtboard({layerAt(frame(50, 512))}));  // touches x = 0
  EXPECT_TRUE(layersExceedArtboard({layerAt(frame(49.9, 512))}));
  // The top edge counts too: 975 + 50 = 1025 is beyond 1024.
  EXPECT_TRUE(layersExceedArtboard({layerAt(frame(512, 975))}));
  // One layer outside is enough. The second reaches 60 - 70.71 = -10.71 only through its rotation;
  // unturned it would end at 10, inside.
  EXPECT_TRUE(layersExceedArtboard(
      {layerAt(frame(512, 512, 100, 100, 45)), layerAt(frame(60, 512, 100, 100, 45))}));
  EXPECT_FALSE(layersExceedArtboard({layerAt(frame(-3000, 512), false)}));

  // The margins are in Qt's order of left, top, right, bottom. With nothing outside they stay at
  // 48 beside and 64 above and below; otherwise each side grows by its overflow times the scale,
  // as 64 + 50 * 2 = 164 at the top.
  EXPECT_EQ(artboardOverflowInsets({}, 1), QMarginsF(48, 64, 48, 64));
  EXPECT_EQ(artboardOverflowInsets({layerAt(frame(-3000, 512), false)}, 1),
            QMarginsF(48, 64, 48, 64));
  // Left edge 100 units beyond the artboard at half scale: leading 48 + 50.
  EXPECT_EQ(artboardOverflowInsets({layerAt(frame(-50, 512))}, 0.5), QMarginsF(98, 64, 48, 64));
  // Above and to the right: top and trailing grow.
  EXPECT_EQ(artboardOverflowInsets({layerAt(frame(1024, 1024))}, 2), QMarginsF(48, 164, 148, 64));
  // y = 0 is the bottom of the artboard, so a layer centred there adds its lower 50 units to the
  // bottom margin.
  EXPECT_EQ(artboardOverflowInsets({layerAt(frame(512, 0))}, 1), QMarginsF(48, 64, 48, 114));
}

TEST(CanvasInteractionMath, GradientPointClampAndSeparation) {
  // A surface of 30 cannot hold an inset of 24 on both sides, so the point goes to the middle, 15.
  // Without width the result is the origin, and a negative inset counts as 0.
  EXPECT_EQ(CIM::clampGradientPoint({0, 29}, {30, 30}, 24), QPointF(15, 15));
  EXPECT_EQ(CIM::clampGradientPoint({5, 5}, {0, 30}, 24), QPointF(0, 0));
  EXPECT_EQ(CIM::clampGradientPoint({5, 300}, {200, 200}, 24), QPointF(24, 176));
  EXPECT_EQ(CIM::clampGradientPoint({-5, 300}, {200, 200}, -3), QPointF(0, 200));

  const QPointF t(150, 150);
  // The inset is 24 and the spacing 44. The first point keeps its place, the second goes 44 to the
  // right and the third 44 down, which leaves those two about 62 apart.
  auto placed = CIM::separateOverlappingPoints({t, t, t}, {300, 300}, 24, 44);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[0], t);
  EXPECT_NEAR(placed[1].x(), 194, 1e-9);
  EXPECT_NEAR(placed[1].y(), 150, 1e-9);
  EXPECT_NEAR(placed[2].x(), 150, 1e-9);
  EXPECT_NEAR(placed[2].y(), 194, 1e-9);

  // Points far enough apart stay; no spacing only clamps; no surface gives origins.
  EXPECT_EQ(CIM::separateOverlappingPoints({{30, 30}, {100, 30}}, {300, 300}, 24, 44),
            (std::vector<QPointF>{{30, 30}, {100, 30}}));
  EXPECT_EQ(CIM::separateOverlappingPoints({{0, 0}, {0, 0}}, {300, 300}, 24, 0),
            (std::vector<QPointF>{{24, 24}, {24, 24}}));
  EXPECT_EQ(CIM::separateOverlappingPoints({{9, 9}}, {0, 300}, 24, 44),
            (std::vector<QPointF>{{0, 0}}));
  // An infinite spacing could never be met; it is treated like no spacing, and the points are only
  // clamped.
  EXPECT_EQ(CIM::separateOverlappingPoints({{9, 9}, {9, 9}}, {300, 300}, 24, INFINITY),
            (std::vector<QPointF>{{24, 24}, {24, 24}}));
}

TEST(CanvasInteractionMath, RemoveLayerUnlessLockedPicksTheNextSelection) {
  IconLayer a, b, c;
  const std::vector<IconLayer> stack{a, b, c};  // c on top
  // Ids are gathered in stack order, so the comparisons below also catch a changed order.
  auto ids = [](const SharedList<IconLayer>& layers) {
    std::vector<Uuid> out;
    for (const auto& layer : layers) out.push_back(layer.id);
    return out;
  };
  auto [withoutC, afterC] = CIM::removeLayerUnlessLocked(stack, c.id);
  EXPECT_EQ(ids(withoutC), (std::vector<Uuid>{a.id, b.id}));
  // The layer beneath the removed one is selected next; when the bottom one goes, it is the new
  // bottom layer.
  EXPECT_EQ(afterC, b.id);
  auto [withoutA, afterA] = CIM::removeLayerUnlessLocked(stack, a.id);
  EXPECT_EQ(ids(withoutA), (std::vector<Uuid>{b.id, c.id}));
  EXPECT_EQ(afterA, b.id);
  auto [none, afterOnly] = CIM::removeLayerUnlessLocked({a}, a.id);
  EXPECT_TRUE(none.empty());
  EXPECT_EQ(afterOnly, std::nullopt);

  IconLayer locked;
  locked.isLocked = true;
  auto [kept, stays] = CIM::removeLayerUnlessLocked({a, locked}, locked.id);
  EXPECT_EQ(kept.size(), 2u);
  // A refused removal keeps the selection on the locked layer. An unknown id and no id are
  // likewise handed back with the stack as it was.
  EXPECT_EQ(stays, locked.id);
  const Uuid missing = Uuid::generate();
  EXPECT_EQ(CIM::removeLayerUnlessLocked(stack, missing).second, missing);
  EXPECT_EQ(CIM::removeLayerUnlessLocked(stack, std::nullopt),
            (std::pair<SharedList<IconLayer>, std::optional<Uuid>>{stack, std::nullopt}));
}

TEST(CanvasInteractionMath, ResizeHandleFromRawValue) {
  EXPECT_EQ(CIM::resizeHandle(0), CIM::ResizeHandle::topLeft);
  EXPECT_EQ(CIM::resizeHandle(4), CIM::ResizeHandle::bottomRight);
  EXPECT_EQ(CIM::resizeHandle(7), CIM::ResizeHandle::left);
  // 7 is still a handle, while 8 and -1 give no value, so a raw number out of range never becomes
  // a handle.
  EXPECT_EQ(CIM::resizeHandle(8), std::nullopt);
  EXPECT_EQ(CIM::resizeHandle(-1), std::nullopt);
}

}  // namespace
}  // namespace pictova
