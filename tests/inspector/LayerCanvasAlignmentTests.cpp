/*
 * Checks how layers are lined up with the edges and centre lines of a canvas 1024 units wide and
 * high. The first test feeds single transforms to alignedToCanvas; the AlignSelection tests go
 * through alignSelectionToCanvas with the harness's bindings and check which layers move and how
 * many project writes that costs. A transform's x and y are the centre of the frame, and y grows
 * upwards: a frame 100 high touches the top at 1024 - 50 = 974 and the bottom at 50.
 */
#include <gtest/gtest.h>

#include "inspector/InspectorHarness.h"
#include "inspector/LayerCanvasAlignment.h"

namespace pictova {
namespace {

using testing::InspectorHarness;
using Align = LayerCanvasAlignment;

// The centre 300, 400 lies on none of the expected lines, so a coordinate that should stay put is
// told apart from one that was moved.
LayerTransform frame(double width, double height, double rotation) {
  return {300, 400, width, height, rotation};
}

// The box around the rotated frame is what touches the line. At 45 degrees a 100 by 100 frame
// reaches (100 * cos 45 + 100 * sin 45) / 2 = 70.71 from its centre, so left gives x 70.71.
TEST(AlignedToCanvas, EachButtonMovesTheRotatedFrameToItsLine) {
  const struct {
    LayerTransform transform;
    Align alignment;
    double x;
    double y;
  } cases[] = {
      {frame(200, 100, 0), Align::left, 100, 400},
      {frame(200, 100, 0), Align::horizontalCenter, 512, 400},
      {frame(200, 100, 0), Align::right, 924, 400},
      {frame(200, 100, 0), Align::top, 300, 974},
      {frame(200, 100, 0), Align::verticalCenter, 300, 512},
      {frame(200, 100, 0), Align::bottom, 300, 50},
      // Turned a quarter: the frame stands 100 wide and 200 high.
      {frame(200, 100, 90), Align::left, 50, 400},
      {frame(200, 100, 90), Align::top, 300, 924},
      {frame(200, 100, 270), Align::right, 974, 400},
      {frame(200, 100, -90), Align::bottom, 300, 100},
      {frame(100, 100, 45), Align::left, 70.71067811865476, 400},
      {frame(100, 100, 45), Align::top, 300, 1024 - 70.71067811865476},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.transform.rotation << "° " << static_cast<int>(c.alignment));
    const LayerTransform aligned = alignedToCanvas(c.transform, c.alignment);
    EXPECT_NEAR(aligned.x, c.x, 1e-9);
    EXPECT_NEAR(aligned.y, c.y, 1e-9);
    EXPECT_EQ(aligned.width, c.transform.width);
    EXPECT_EQ(aligned.height, c.transform.height);
    EXPECT_EQ(aligned.rotation, c.transform.rotation);
  }
}

struct AlignSelection : ::testing::Test {
  InspectorHarness editor;
  Uuid small = editor.addLayer(LayerKind::shape, "Small", {500, 500, 100, 100, 0});
  Uuid wide = editor.addLayer(LayerKind::shape, "Wide", {600, 300, 400, 50, 0});
  Uuid turned = editor.addLayer(LayerKind::text, "Turned", {700, 700, 200, 100, 90});

  void align(Align alignment) {
    InspectorInputs inputs = editor.inputs();
    alignSelectionToCanvas(alignment, inputs.project, inputs.selection, inputs.selectedLayerIDs);
  }
  double x(const Uuid& id) { return editor.layer(id).transform.x; }
};

TEST_F(AlignSelection, AlignsEveryUnlockedSelectedLayerByItselfInOneWrite) {
  // An id that belongs to no layer has to be skipped without disturbing the others.
  const Uuid gone = Uuid::generate();
  editor.selectedLayerIDs = {small, wide, turned, gone};
  editor.selection = small;
  editor.layer(wide).isLocked = true;
  align(Align::left);
  EXPECT_EQ(editor.projectWrites, 1);
  EXPECT_EQ(x(small), 50);
  EXPECT_EQ(x(wide), 600);   // locked: stays
  EXPECT_DOUBLE_EQ(x(turned), 50);  // its rotated box touches the edge too
}

// The primary layer is not among the selected ids here; it is used because the one selected layer
// is locked. Its right edge meets 1024 at 1024 - 50 = 974.
TEST_F(AlignSelection, FallsBackToThePrimaryLayerWhenNoSelectedLayerIsFree) {
  editor.layer(wide).isLocked = true;
  editor.selectedLayerIDs = {wide};
  editor.selection = small;
  align(Align::right);
  EXPECT_EQ(x(small), 974);
  EXPECT_EQ(x(wide), 600);
}

TEST_F(AlignSelection, WithoutATargetNothingIsWritten) {
  editor.layer(small).isLocked = true;
  // The primary is in turn absent, locked and unknown, so the fallback finds nothing to move
  // either.
  for (std::optional<Uuid> primary :
       {std::optional<Uuid>{}, std::optional{small}, std::optional{Uuid::generate()}}) {
    editor.selectedLayerIDs = {small};
    editor.selection = primary;
    align(Align::bottom);
  }
  EXPECT_EQ(editor.projectWrites, 0);
}

TEST_F(AlignSelection, ALayerAlreadyInPlaceIsStillWritten) {
  editor.select(small);
  editor.layer(small).transform.x = 512;
  align(Align::horizontalCenter);
  EXPECT_EQ(editor.projectWrites, 1);
  EXPECT_EQ(x(small), 512);
}

}  // namespace
}  // namespace pictova
