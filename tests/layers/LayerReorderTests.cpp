/*
 * Covers moving a layer in the stack, from the plain reorder of a list up to the drop position
 * inside a row. Layers are stored bottom first while the list shows the top first, so dropping
 * "after" a row means a lower index. A fixed table gives the expected orders, and a random test
 * guards against lost or doubled layers. The last test compares the thresholds for dropped layers
 * and dropped files.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "layers/LayerReorder.h"
#include "layers/LayerTestSupport.h"

namespace pictova {
namespace {

using test::layerNamed;
using test::layerNames;
using test::projectWithLayers;

using Names = std::vector<std::string>;

TEST(ReorderLayers, PlacesTheMovingLayerOverOrUnderTheTarget) {
  const IconProject project = projectWithLayers({"A", "B", "C", "D"});
  struct Case {
    std::string moving, target;
    bool dropAfter;
    Names expected;
  };
  // Taking D out leaves A, B, C. Dropped before B it goes above B, at index 2; dropped after B it
  // goes below, at index 1. C dropped before B lands where it was, and a layer dropped on itself
  // stays put.
  const Case cases[] = {
      {"D", "B", false, {"A", "B", "D", "C"}},
      {"D", "B", true, {"A", "D", "B", "C"}},
      {"A", "D", false, {"B", "C", "D", "A"}},
      {"A", "D", true, {"B", "C", "A", "D"}},
      {"C", "A", true, {"C", "A", "B", "D"}},
      {"C", "B", false, {"A", "B", "C", "D"}},  // onto the upper part of the row beneath
      {"B", "B", true, {"A", "B", "C", "D"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.moving + " on " + c.target + (c.dropAfter ? " after" : " before"));
    EXPECT_EQ(layerNames(reorderLayers(project.layers, layerNamed(project, c.moving).id,
                                       layerNamed(project, c.target).id, c.dropAfter)),
              c.expected);
  }
  // If either identifier is unknown, the layers come back unchanged.
  EXPECT_EQ(reorderLayers(project.layers, Uuid::generate(), project.layers[0].id, false),
            project.layers);
  EXPECT_EQ(reorderLayers(project.layers, project.layers[0].id, Uuid::generate(), false),
            project.layers);
}

// Whatever the identifiers (repeated ones included, as damaged files and
// pastes can hold) the result holds exactly the input's layers.
TEST(ReorderLayers, AlwaysReturnsAPermutationOfItsInput) {
  // The fixed seed repeats the same rounds on each run, so a reported round can be looked at
  // again.
  std::mt19937 random(20261214);
  for (int round = 0; round < 3000; ++round) {
    const int count = std::uniform_int_distribution(0, 7)(random);
    Names names;
    for (int i = 0; i < count; ++i) names.push_back("L" + std::to_string(i));
    IconProject project = projectWithLayers(names);
    // About three layers in ten take the identifier of a random layer, possibly their own. The
    // names stay unique, so they can still tell the layers apart.
    for (auto& layer : project.layers)
      if (count > 1 && std::bernoulli_distribution(0.3)(random))
        layer.id = project.layers[std::uniform_int_distribution(0, count - 1)(random)].id;

    auto pickID = [&] {
      // One pick in ten is an unknown identifier. An empty project has to leave here as well,
      // since a range of 0 to -1 is not valid for the distribution below.
      if (count == 0 || std::bernoulli_distribution(0.1)(random)) return Uuid::generate();
      return project.layers[std::uniform_int_distribution(0, count - 1)(random)].id;
    };
    const Uuid moving = pickID(), target = pickID();
    const bool dropAfter = std::bernoulli_distribution(0.5)(random);

    Names result = layerNames(reorderLayers(project.layers, moving, target, dropAfter));
    // Sorting removes the order from the comparison, leaving whether a layer was lost, doubled or
    // added.
    std::sort(result.begin(), result.end());
    std::sort(names.begin(), names.end());
    ASSERT_EQ(result, names) << "round " << round;
  }
}

TEST(ReorderDraggedLayer, SelectsTheMovedLayerOnlyWhenTheOrderChanged) {
  const IconProject project = projectWithLayers({"A", "B", "C", "D"});
  const LayerSelection selection{.ids = {project.layers[0].id}, .primary = project.layers[0].id};
  const Uuid d = project.layers[3].id;

  const LayerEdit edit = reorderDraggedLayer(project, selection, d, project.layers[1].id, true);
  ASSERT_TRUE(edit.project);
  EXPECT_EQ(layerNames(edit.project->layers), (Names{"A", "D", "B", "C"}));
  // The selection moves from A to the dragged layer, which need not have been selected before.
  EXPECT_EQ(edit.selection, (LayerSelection{.ids = {d}, .primary = d}));

  // C before B is C's present place, so not even the selection changes.
  EXPECT_TRUE(
      reorderDraggedLayer(project, selection, project.layers[2].id, project.layers[1].id, false)
          .changesNothing());
  EXPECT_TRUE(reorderDraggedLayer(project, selection, Uuid::generate(), d, false).changesNothing());
}

TEST(LayerDrop, ThresholdsSplitARowDifferentlyForLayersAndFiles) {
  const IconProject project = projectWithLayers({"A", "B", "C"});
  const Uuid a = project.layers[0].id, b = project.layers[1].id;
  struct Case {
    double y;
    bool reorderBelow;
    std::size_t fileIndex;
  };
  // b has index 1, so files dropped above it go in at 2 and files dropped below it at 1. At 22 and
  // 22.5 the two rules disagree: a layer already goes below the row while files still go above it.
  for (const Case c : {Case{0, false, 2}, Case{21.9, false, 2}, Case{22, true, 2},
                       Case{22.5, true, 2}, Case{23, true, 1}, Case{46, true, 1}}) {
    SCOPED_TRACE(c.y);
    EXPECT_EQ(dropIndicator(a, b, c.y),
              (LayerDropIndicator{.targetID = b, .dropAfter = c.reorderBelow}));
    EXPECT_EQ(fileDropInsertionIndex(project, b, c.y), c.fileIndex);
  }
  EXPECT_FALSE(dropIndicator(b, b, 10)) << "a row never takes its own layer";
  EXPECT_FALSE(dropIndicator(std::nullopt, b, 10)) << "no layer drag is recorded";
  EXPECT_FALSE(fileDropInsertionIndex(project, Uuid::generate(), 10));
}

}  // namespace
}  // namespace pictova
