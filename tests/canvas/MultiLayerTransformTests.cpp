/*
 * Drives a drag of several layers at once through a fake editor and checks the places, selection,
 * guides and number of project writes that result. The change calls pass the pointer's total
 * movement since the drag began, the artboard's scale and a flag that is true on the drag's last
 * change; duplicating calls work the same way on copies. The transformer keeps the starting places
 * between calls, so the order of calls within a test matters. Pointer movement counts y downwards
 * and layers count it upwards, so the vertical signs are opposite.
 */
#include <gtest/gtest.h>

#include "canvas/CanvasTestSupport.h"
#include "canvas/MultiLayerTransform.h"

namespace pictova {
namespace {

// The transformer is bound to the editor and the guides, so both are declared before it and
// outlive it. The guides start non-empty, which lets a test tell guides left alone from guides
// cleared.
struct MultiLayerTransformTest : ::testing::Test {
  FakeCanvasEditor editor;
  CanvasAlignmentGuides guides{{100}, {200}};
  MultiLayerTransform multi{editor.bindings(), Binding<CanvasAlignmentGuides>::of(guides)};
  // Their common centre is (512, 512), the pivot the rotation test counts on.
  Uuid a = editor.add("A", 412, 512), b = editor.add("B", 612, 512);

  // Looked up by id at each call and returned by value, so a result stays good when copies are
  // added to the project.
  LayerTransform at(const Uuid& id) { return editor.layer(id).transform; }
  std::vector<std::string> names() {
    std::vector<std::string> out;
    for (const IconLayer& layer : editor.project.layers) out.push_back(layer.name);
    return out;
  }
};

TEST_F(MultiLayerTransformTest, MovesTheUnlockedSelectionWithOneWritePerChange) {
  const Uuid locked = editor.add("Locked", 100, 100);
  editor.layer(locked).isLocked = true;
  editor.selection = {a, b, locked};
  // Half-size artboard: 50 points right and 20 up is 100 and 40 units.
  ASSERT_TRUE(multi.translateSelection(a, {50, -20}, 0.5, false));
  EXPECT_EQ(at(a), (LayerTransform{512, 552, 100, 100, 0}));
  EXPECT_EQ(at(b), (LayerTransform{712, 552, 100, 100, 0}));
  EXPECT_EQ(at(locked).x, 100);
  EXPECT_EQ(editor.projectWrites, 1);
  // Later changes carry the total translation from where the drag began.
  ASSERT_TRUE(multi.translateSelection(a, {60, 0}, 0.5, false));
  // 412 + 60 / 0.5 = 532; adding to the previous change's 512 would give 632.
  EXPECT_EQ(at(a).x, 532);
  EXPECT_EQ(at(a).y, 512);
  EXPECT_EQ(editor.projectWrites, 2);
  EXPECT_EQ(guides, (CanvasAlignmentGuides{{100}, {200}}));  // no snapping, guides untouched
  // The last argument ends the drag: the guides are cleared and the start is forgotten.
  ASSERT_TRUE(multi.translateSelection(a, {60, 0}, 0.5, true));
  EXPECT_EQ(guides, CanvasAlignmentGuides::empty());
  // A new drag starts from the layers' new places.
  ASSERT_TRUE(multi.translateSelection(b, {10, 0}, 1, true));
  // 532 + 10 / 1: the drag is led by b, yet a moves with it.
  EXPECT_EQ(at(a).x, 542);
}

// The move reports false and writes nothing unless the dragged layer belongs to a selection of
// several.
TEST_F(MultiLayerTransformTest, MoveDoesNotApplyToOneLayerOrAnUnselectedOne) {
  const Uuid c = editor.add("C", 0, 0);
  editor.selection = {a};
  EXPECT_FALSE(multi.translateSelection(a, {50, 0}, 1, false));
  editor.selection = {a, b};
  EXPECT_FALSE(multi.translateSelection(c, {50, 0}, 1, false));
  EXPECT_EQ(editor.projectWrites, 0);
}

// The group is held back as a whole: b cannot go right of 1024, so a gets no horizontal movement
// either and the spacing stays 612. The 100 points upwards still apply to both.
TEST_F(MultiLayerTransformTest, AGroupAtTheRightEdgeStillFollowsVertically) {
  editor.layer(b).transform.x = 1024;
  editor.selection = {a, b};
  multi.translateSelection(a, {300, -100}, 1, false);
  EXPECT_EQ(at(b).x, 1024);
  EXPECT_EQ(at(b).y, 612);
  EXPECT_EQ(at(a).x, 412);
}

TEST_F(MultiLayerTransformTest, AChangedSelectionMidDragRecapturesTheStart) {
  const Uuid c = editor.add("C", 100, 100);
  editor.selection = {a, b};
  multi.translateSelection(a, {100, 0}, 1, false);  // a at 512, b at 712
  editor.selection = {a, b, c};
  multi.translateSelection(a, {110, 0}, 1, false);  // from the present places
  // 512 + 110, from where the first change left it; the first start would give 412 + 110 = 522.
  EXPECT_EQ(at(a).x, 622);
  EXPECT_EQ(at(c).x, 210);
}

TEST_F(MultiLayerTransformTest, RotatesAQuarterTurnClockwiseAboutTheSelectionCentre) {
  editor.selection = {a, b};
  // Centre (512, 512) shows at (256, 256) at half size; the pointer sweeps
  // from its right to below it: a quarter turn clockwise on screen.
  ASSERT_TRUE(multi.rotateSelection(a, {356, 256}, {256, 356}, 0.5, false, {}));
  // a lay 100 units left of the centre, and a clockwise quarter turn takes left to above, which is
  // a greater y here. b goes from the right to below, and each layer's own rotation grows by the
  // same 90°.
  EXPECT_NEAR(at(a).x, 512, 1e-9);
  EXPECT_NEAR(at(a).y, 612, 1e-9);
  EXPECT_NEAR(at(b).x, 512, 1e-9);
  EXPECT_NEAR(at(b).y, 412, 1e-9);
  EXPECT_NEAR(at(a).rotation, 90, 1e-9);
  EXPECT_EQ(guides, CanvasAlignmentGuides::empty());
  // Shift: 14° of pointer movement turns 10°, measured from the start again.
  const double r = 100, angle = 14 * std::numbers::pi / 180;
  ASSERT_TRUE(multi.rotateSelection(a, {356, 256},
                                    {256 + r * std::cos(angle), 256 + r * std::sin(angle)}, 0.5,
                                    true, CanvasModifiers{true, false, false}));
  // 10 and not 100: the earlier quarter turn is replaced, not added to.
  EXPECT_NEAR(at(a).rotation, 10, 1e-9);
  EXPECT_EQ(editor.projectWrites, 2);
}

// Angles go to the nearest multiple of ten, halves away from zero on both sides: 15 gives 20 and
// -15 gives -20. A full turn of -360 is kept and not folded to 0.
TEST_F(MultiLayerTransformTest, ShiftRotationAngleTable) {
  struct Case {
    double in, out;
  } cases[] = {{14, 10}, {15, 20}, {-15, -20}, {4.99, 0}, {-4.99, 0}, {95, 100}, {-360, -360}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(MultiLayerTransform::snappedRotationAngle(c.in), c.out) << c.in;
}

// A locked layer does not count, so two selected layers with one locked are refused just like a
// single selected layer.
TEST_F(MultiLayerTransformTest, RotationWithOneUnlockedLayerFallsBackToTheFrame) {
  editor.layer(b).isLocked = true;
  editor.selection = {a, b};
  EXPECT_FALSE(multi.rotateSelection(a, {356, 256}, {256, 356}, 0.5, false, {}));
  EXPECT_EQ(editor.projectWrites, 0);
  editor.selection = {a};
  EXPECT_FALSE(multi.rotateSelection(a, {356, 256}, {256, 356}, 0.5, false, {}));
}

// The first change inserts the copy and later ones move that same copy. The selection keeps the
// original until the last change, then passes to the copy alone.
TEST_F(MultiLayerTransformTest, AltDragOfOneLayerLeavesTheCopySelected) {
  editor.selection = {a};
  editor.primary = a;
  ASSERT_TRUE(multi.duplicateAndTranslateSelection(a, {10, 0}, 1, false));
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "A Copy"}));
  const Uuid copy = editor.project.layers.back().id;
  EXPECT_EQ(editor.selection, (std::set<Uuid>{a, copy}));  // both while the drag lasts
  EXPECT_EQ(editor.primary, a);
  EXPECT_EQ(editor.projectWrites, 1);  // inserted and moved in one write
  ASSERT_TRUE(multi.duplicateAndTranslateSelection(a, {30, -10}, 1, true));
  // 412 + 30 and 512 + 10: the total movement from the original's place, without the first
  // change's 10 on top.
  EXPECT_EQ(at(copy), (LayerTransform{442, 522, 100, 100, 0}));
  EXPECT_EQ(at(a), (LayerTransform{412, 512, 100, 100, 0}));  // the original never moves
  EXPECT_EQ(editor.selection, std::set<Uuid>{copy});
  EXPECT_EQ(editor.primary, copy);
  EXPECT_EQ(editor.projectWrites, 2);
  EXPECT_EQ(editor.project.layers.size(), 3u);  // a new drag would copy again, not this one
}

// Locking keeps a layer from moving but not from being copied.
TEST_F(MultiLayerTransformTest, AltDragCopiesGroupsAndLockedLayers) {
  LayerGroup group;
  group.name = "Pair";
  editor.project.groups.push_back(group);
  editor.layer(b).groupID = group.id;
  editor.layer(a).isLocked = true;
  const Uuid c = editor.add("C", 800, 800);
  editor.selection = {a, b, c};
  editor.primary = b;
  multi.duplicateAndTranslateSelection(b, {100, 0}, 1, false);
  multi.duplicateAndTranslateSelection(b, {100, 0}, 1, true);
  // Copies go on top in the order of their originals, so indices 3 to 5 below are the copies of A,
  // B and C.
  ASSERT_EQ(names(), (std::vector<std::string>{"A", "B", "C", "A Copy", "B Copy", "C Copy"}));
  const auto& layers = editor.project.layers;
  ASSERT_EQ(editor.project.groups.size(), 2u);
  const LayerGroup& groupCopy = editor.project.groups[1];
  EXPECT_NE(groupCopy.id, group.id);
  EXPECT_EQ(layers[1].groupID, group.id);
  // The copied layer joins a new group with its own id; keeping the old id would put it in the
  // original's group.
  EXPECT_EQ(layers[4].groupID, groupCopy.id);
  EXPECT_EQ(layers[3].transform.x, 512);  // the locked layer's copy moves too
  EXPECT_EQ(layers[0].transform.x, 412);
  EXPECT_EQ(editor.selection, (std::set<Uuid>{layers[3].id, layers[4].id, layers[5].id}));
  EXPECT_EQ(editor.primary, layers[4].id);
}

// The move already made is undone for the originals in the same write that inserts the copies: 412
// + 50 = 462, not 452 + 50.
TEST_F(MultiLayerTransformTest, AltPressedDuringAMoveDuplicatesFromWhereTheDragBegan) {
  editor.selection = {a, b};
  multi.translateSelection(a, {40, 0}, 1, false);
  ASSERT_EQ(at(a).x, 452);
  multi.duplicateAndTranslateSelection(a, {50, 0}, 1, false);
  EXPECT_EQ(at(a).x, 412);  // the originals are back
  EXPECT_EQ(at(b).x, 612);
  EXPECT_EQ(editor.project.layers[2].transform.x, 462);  // the copies follow the pointer
  EXPECT_EQ(editor.project.layers[3].transform.x, 662);
  EXPECT_EQ(editor.projectWrites, 2);
}

// A reset in place of a last change must still hand the selection and the primary layer to the
// copies.
TEST_F(MultiLayerTransformTest, ResetEndsAnAltDragWithItsCopiesSelected) {
  editor.selection = {a, b};
  editor.primary = a;
  multi.duplicateAndTranslateSelection(a, {10, 10}, 1, false);
  multi.reset();
  const auto& layers = editor.project.layers;
  EXPECT_EQ(editor.selection, (std::set<Uuid>{layers[2].id, layers[3].id}));
  EXPECT_EQ(editor.primary, layers[2].id);
  EXPECT_EQ(guides, CanvasAlignmentGuides::empty());
  // Nothing is running any more: a reset changes nothing, a new move starts afresh.
  editor.selection = {a, b};
  // With no drag running, the copies of the earlier one must not be selected again.
  multi.reset();
  EXPECT_EQ(editor.selection, (std::set<Uuid>{a, b}));
}

}  // namespace
}  // namespace pictova
