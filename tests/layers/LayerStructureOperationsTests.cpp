/*
 * Checks the edits that reshape a project's layer stack: duplicating, grouping, masking,
 * reordering and deleting. Each test builds a small project whose index 0 is the bottom layer,
 * passes it to an operation, often with a selection and the identifier of one row's layer, and
 * reads the LayerEdit that comes back. In that result an absent project means there is nothing to
 * write, and an absent selection means the current one stays. Edits arrive as a new project while
 * the starting one keeps its state, so several calls can begin from the same setup.
 */
#include <gtest/gtest.h>

#include "layers/LayerStructureOperations.h"
#include "layers/LayerTestSupport.h"
#include "model/SizeLimit.h"

namespace pictova {
namespace {

using test::idsAt;
using test::layerNamed;
using test::layerNames;
using test::projectWithLayers;

// Turns stack positions into the identifiers that the operations work with. Both lookups use at(),
// so a wrong index throws instead of reading past the end. The primary is not checked against the
// indices, so a caller must list it in both places to get a consistent selection.
LayerSelection selectionOf(const IconProject& project, const std::vector<std::size_t>& indices,
                           std::optional<std::size_t> primary = std::nullopt) {
  LayerSelection selection{.ids = idsAt(project, indices), .primary = std::nullopt};
  if (primary) selection.primary = project.layers.at(*primary).id;
  return selection;
}

TEST(DuplicateLayer, PutsAnUnmaskedCopyOnTopInTheSameGroupAndSelectsIt) {
  IconProject project = projectWithLayers({"A", "B", "C"});
  const Uuid group = Uuid::generate();
  project.layers[0].groupID = group;
  // The original gets a mask so that the copy's missing one proves it was cleared, not merely
  // never set.
  project.layers[0].maskLayerID = project.layers[2].id;
  project.layers[0].transform.x = 100;

  const LayerEdit edit = duplicateLayer(project, {}, project.layers[0].id);
  // ASSERT leaves the test here when there is no project; with EXPECT the next line would
  // dereference an empty optional.
  ASSERT_TRUE(edit.project);
  const auto& layers = edit.project->layers;
  ASSERT_EQ(layerNames(layers), (std::vector<std::string>{"A", "B", "C", "A Copy"}));
  EXPECT_NE(layers[3].id, layers[0].id);
  EXPECT_EQ(layers[3].groupID, group);
  EXPECT_FALSE(layers[3].maskLayerID);
  // A single duplicate lies exactly over its original, whereas duplicateSelection shifts its
  // copies.
  EXPECT_EQ(layers[3].transform, layers[0].transform);
  EXPECT_EQ(layers[0], project.layers[0]);
  EXPECT_EQ(edit.selection, (LayerSelection{.ids = {layers[3].id}, .primary = layers[3].id}));

  // The suffix is appended to whatever the name is, without counting: "A Copy" becomes "A Copy
  // Copy".
  const LayerEdit again = duplicateLayer(*edit.project, {}, layers[3].id);
  EXPECT_EQ(again.project->layers.back().name, "A Copy Copy");
  EXPECT_TRUE(duplicateLayer(project, {}, Uuid::generate()).changesNothing());
}

// Percent signs and placeholders in a name must reach the copy literally. Both the single and the
// selection route are tried, since building the name with a format call in either one would garble
// it.
TEST(DuplicateLayer, NamesThatLookLikeFormatsAreCopiedAsTyped) {
  const IconProject project = projectWithLayers({"%1$@ %@ 50% %d"});
  const LayerEdit single = duplicateLayer(project, {}, project.layers[0].id);
  EXPECT_EQ(single.project->layers.back().name, "%1$@ %@ 50% %d Copy");
  const LayerEdit many = duplicateSelection(project, selectionOf(project, {0}));
  EXPECT_EQ(many.project->layers.back().name, "%1$@ %@ 50% %d Copy");
}

TEST(DuplicateSelection, CopiesLayersAndTheirGroupsInOneWrite) {
  IconProject project = projectWithLayers({"A", "B", "C"});
  project.groups.push_back({.id = Uuid::generate(), .name = "Set", .stylePresetID = std::nullopt});
  project.layers[0].groupID = project.groups[0].id;
  // The primary is A, the lower of the two, so that its move to the topmost copy shows below.
  const LayerSelection selection = selectionOf(project, {0, 2}, 0);

  const LayerEdit edit = duplicateSelection(project, selection);
  ASSERT_TRUE(edit.project);
  const IconProject& next = *edit.project;
  ASSERT_EQ(next.groups.size(), 2u);
  EXPECT_EQ(next.groups[1].name, "Set");
  EXPECT_NE(next.groups[1].id, next.groups[0].id);
  ASSERT_EQ(layerNames(next.layers), (std::vector<std::string>{"A", "B", "C", "A Copy", "C Copy"}));
  // The copy of A joins the copied group, not the original one; C had no group, so neither has its
  // copy.
  EXPECT_EQ(next.layers[3].groupID, next.groups[1].id);
  EXPECT_FALSE(next.layers[4].groupID);
  // The layers start at the default position of 512 on both axes, so the copies land at x 536 and
  // y 488.
  for (std::size_t i : {3u, 4u}) {
    EXPECT_EQ(next.layers[i].transform.x, 512 + 24);
    EXPECT_EQ(next.layers[i].transform.y, 512 - 24);
  }
  EXPECT_EQ(edit.selection, selectionOf(next, {3, 4}, 4));

  EXPECT_TRUE(duplicateSelection(project, {.ids = {Uuid::generate()}, .primary = std::nullopt})
                  .changesNothing());
}

// Duplicates that would take the design past its layer limit are refused
// whole, and say so; up to the limit they are made.
TEST(DuplicateLayersAtTheLimit, AreRefusedWholeBeyondIt) {
  struct Case {
    std::size_t layers;
    bool rowFits;        // one copy, from the row menu
    bool selectionFits;  // two copies, of the selection
  };
  // With a limit of M: M - 2 layers plus two copies is exactly M and fits; M - 1 plus two is M +
  // 1, so only the single copy fits; at M neither does.
  const Case cases[] = {
      {maxDesignLayers - 2, true, true},
      {maxDesignLayers - 1, true, false},
      {maxDesignLayers, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layers);
    IconProject project = projectWithLayers({"A", "B"});
    while (project.layers.size() < c.layers) {
      project.layers.push_back(project.layers[0]);
      // The filler layers need identifiers of their own; sharing the first layer's would make the
      // two-layer selection match them too.
      project.layers.back().id = Uuid::generate();
    }
    const LayerSelection selection = selectionOf(project, {0, 1}, 1);
    const LayerEdit row = duplicateLayer(project, selection, project.layers[1].id);
    const LayerEdit copies = duplicateSelection(project, selection);
    for (const auto& [edit, fits, added] :
         {std::tuple(row, c.rowFits, 1u), std::tuple(copies, c.selectionFits, 2u)}) {
      // A refusal sets beyondLimits and carries neither project nor selection, so no partial set
      // of copies is ever left behind.
      EXPECT_EQ(edit.beyondLimits, !fits);
      EXPECT_EQ(edit.project.has_value(), fits);
      EXPECT_EQ(edit.selection.has_value(), fits);
      if (fits && edit.project) {
        EXPECT_EQ(edit.project->layers.size(), c.layers + added);
      }
    }
  }
}

TEST(GroupSelection, NamesTheGroupByCountAndTagsOnlySelectedLayers) {
  IconProject project = projectWithLayers({"A", "B", "C", "D"});
  for (const char* name : {"Old", "Group 3"})
    project.groups.push_back({.id = Uuid::generate(), .name = name, .stylePresetID = std::nullopt});
  project.layers[0].groupID = project.groups[0].id;
  project.layers[1].groupID = project.groups[0].id;
  // A and B leave "Old" for the new group, while D had no group before.
  LayerSelection selection = selectionOf(project, {0, 1, 3}, 3);
  selection.ids.insert(Uuid::generate());  // names no layer: ignored

  const LayerEdit edit = groupSelection(project, selection);
  ASSERT_TRUE(edit.project);
  EXPECT_FALSE(edit.selection) << "the selection stays as it was";
  const IconProject& next = *edit.project;
  ASSERT_EQ(next.groups.size(), 3u);
  // Two groups exist, so the new one is number 2 + 1 = 3, even though that name is already taken.
  // Names may repeat; identifiers tell groups apart.
  EXPECT_EQ(next.groups[2].name, "Group 3");
  EXPECT_EQ(next.groups[0].name, "Old") << "the emptied group stays";
  for (std::size_t i : {0u, 1u, 3u}) EXPECT_EQ(next.layers[i].groupID, next.groups[2].id);
  EXPECT_FALSE(next.layers[2].groupID);

  EXPECT_TRUE(groupSelection(project, selectionOf(project, {2}, 2)).changesNothing());
  // Two identifiers are not enough: what counts is how many layers they actually name, here none.
  EXPECT_TRUE(groupSelection(project, {.ids = {Uuid::generate(), Uuid::generate()}, .primary = {}})
                  .changesNothing());
}

TEST(UngroupLayer, ClearsEveryMemberAndRemovesTheGroup) {
  IconProject project = projectWithLayers({"A", "B", "C"});
  const Uuid group = Uuid::generate(), other = Uuid::generate();
  project.groups = {{.id = group, .name = "G", .stylePresetID = std::nullopt},
                    {.id = other, .name = "H", .stylePresetID = std::nullopt}};
  project.layers[0].groupID = group;
  project.layers[1].groupID = other;
  project.layers[2].groupID = group;
  // The selection holds only B while the call names C, which shows that the row's layer decides
  // which group goes.
  const LayerSelection selection = selectionOf(project, {1}, 1);

  const LayerEdit edit = ungroupLayer(project, selection, project.layers[2].id);
  ASSERT_TRUE(edit.project);
  EXPECT_FALSE(edit.selection);
  EXPECT_FALSE(edit.project->layers[0].groupID);
  EXPECT_EQ(edit.project->layers[1].groupID, other);
  EXPECT_FALSE(edit.project->layers[2].groupID);
  ASSERT_EQ(edit.project->groups.size(), 1u);
  EXPECT_EQ(edit.project->groups[0].id, other);
  EXPECT_TRUE(ungroupLayer(project, selection, project.layers[1].id).project);
  // A lost its group in the first edit, so there is nothing left to dissolve.
  EXPECT_TRUE(ungroupLayer(*edit.project, selection, project.layers[0].id).changesNothing());
}

TEST(MaskWithTopLayer, TopSelectedLayerMasksTheOthersAndTheNextOneBecomesPrimary) {
  IconProject project = projectWithLayers({"L0", "L1", "L2", "L3", "L4"});
  const Uuid elsewhere = Uuid::generate();
  // A selected layer's earlier mask is overwritten, even when it names no layer in this project.
  project.layers[1].maskLayerID = elsewhere;
  // The layer that becomes the mask must lose its own mask.
  project.layers[4].maskLayerID = project.layers[0].id;
  project.layers[2].maskLayerID = project.layers[4].id;  // unselected: kept
  const LayerSelection selection = selectionOf(project, {1, 3, 4}, 1);

  const LayerEdit edit = maskWithTopLayer(project, selection);
  ASSERT_TRUE(edit.project);
  const auto& layers = edit.project->layers;
  const Uuid mask = project.layers[4].id;
  EXPECT_EQ(layers[1].maskLayerID, mask);
  EXPECT_EQ(layers[3].maskLayerID, mask);
  EXPECT_FALSE(layers[4].maskLayerID);
  EXPECT_EQ(layers[2].maskLayerID, mask);
  EXPECT_FALSE(layers[0].maskLayerID);
  // The mask layer stays selected, but the primary passes from L1 to L3, the highest of the layers
  // now masked.
  EXPECT_EQ(edit.selection, (LayerSelection{.ids = selection.ids, .primary = layers[3].id}));
}

TEST(MaskWithTopLayer, FewerThanTwoSelectedLayersChangeNothing) {
  IconProject project = projectWithLayers({"A", "B"});
  LayerSelection selection = selectionOf(project, {0}, 0);
  // The set now holds two identifiers but only one layer, so a check on the set's size alone would
  // wrongly go ahead.
  selection.ids.insert(Uuid::generate());
  EXPECT_TRUE(maskWithTopLayer(project, selection).changesNothing());

  // This function takes the layer list itself, so it runs on a copy that can be compared with the
  // original: a false result goes with an untouched list.
  SharedList<IconLayer> layers = project.layers;
  EXPECT_FALSE(maskSelectedLayers(layers, selection.ids));
  EXPECT_EQ(layers, project.layers);
}

TEST(ReleaseMask, ClearsOnlyTheRowLayersMask) {
  IconProject project = projectWithLayers({"A", "B", "M"});
  project.layers[0].maskLayerID = project.layers[2].id;
  project.layers[1].maskLayerID = project.layers[2].id;
  const LayerEdit edit = releaseMask(project, {}, project.layers[0].id);
  ASSERT_TRUE(edit.project);
  EXPECT_FALSE(edit.project->layers[0].maskLayerID);
  EXPECT_EQ(edit.project->layers[1].maskLayerID, project.layers[2].id);
  // M serves as a mask but has none of its own, so there is nothing to release and the layers
  // using it are not touched.
  EXPECT_TRUE(releaseMask(project, {}, project.layers[2].id).changesNothing());
}

TEST(ArrangeLayer, MovesByOneOrToAnEndAndSelectsTheLayer) {
  const IconProject project = projectWithLayers({"A", "B", "C", "D"});
  // Two layers are selected beforehand, so a successful move has to replace the selection and not
  // just add to it.
  const LayerSelection before = selectionOf(project, {0, 3}, 0);
  // An offset picks moveLayerBy; without one moveLayerToEnd runs, and only then does toFront
  // matter.
  struct Case {
    const char* description;
    std::size_t layer;
    std::optional<int> offset;  // none: to an end
    bool toFront;
    std::vector<std::string> expected;  // empty: no change at all
  };
  const Case cases[] = {
      {"forward swaps with the layer above", 1, 1, false, {"A", "C", "B", "D"}},
      {"backward swaps with the layer below", 2, -1, false, {"A", "C", "B", "D"}},
      {"forward from the top changes nothing", 3, 1, false, {}},
      {"backward from the bottom changes nothing", 0, -1, false, {}},
      {"to front", 0, std::nullopt, true, {"B", "C", "D", "A"}},
      {"to back", 2, std::nullopt, false, {"C", "A", "B", "D"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    const Uuid id = project.layers[c.layer].id;
    const LayerEdit edit = c.offset ? moveLayerBy(project, before, id, *c.offset)
                                    : moveLayerToEnd(project, before, id, c.toFront);
    // A step past either end leaves even the selection alone, unlike moveLayerToEnd for a layer
    // already there, checked after the loop.
    if (c.expected.empty()) {
      EXPECT_TRUE(edit.changesNothing());
      continue;
    }
    ASSERT_TRUE(edit.project);
    EXPECT_EQ(layerNames(edit.project->layers), c.expected);
    EXPECT_EQ(edit.selection, (LayerSelection{.ids = {id}, .primary = id}));
  }

  // Already at the chosen end: the layer is selected but nothing is written.
  const LayerEdit atTop = moveLayerToEnd(project, before, project.layers[3].id, true);
  EXPECT_FALSE(atTop.project);
  EXPECT_TRUE(atTop.selection);
}

TEST(DeleteLayer, RemovesOnlyThatLayerAndForgetsMasksThatPointedAtIt) {
  IconProject project = projectWithLayers({"A", "B", "M", "Twin"});
  project.groups.push_back({.id = Uuid::generate(), .name = "G", .stylePresetID = std::nullopt});
  project.layers[0].maskLayerID = project.layers[2].id;
  project.layers[1].maskLayerID = project.layers[2].id;
  project.layers[2].groupID = project.groups[0].id;
  IconLayer twin = project.layers[2];  // a repeated identifier, as a damaged file may hold
  twin.name = "Twin";
  project.layers[3] = twin;
  const LayerSelection selection = selectionOf(project, {0, 2}, 2);

  // Only the first layer with the identifier goes. Its twin remains, so A's mask still resolves
  // and must be kept.
  LayerEdit edit = deleteLayer(project, selection, project.layers[2].id);
  ASSERT_TRUE(edit.project);
  EXPECT_EQ(layerNames(edit.project->layers), (std::vector<std::string>{"A", "B", "Twin"}));
  EXPECT_EQ(edit.project->layers[0].maskLayerID, twin.id) << "the identifier still names a layer";

  // Without the twin the identifier is unique, and deleting its layer has to clear the masks of
  // both A and B.
  project.layers.pop_back();
  edit = deleteLayer(project, selection, project.layers[2].id);
  ASSERT_TRUE(edit.project);
  EXPECT_EQ(layerNames(edit.project->layers), (std::vector<std::string>{"A", "B"}));
  EXPECT_FALSE(edit.project->layers[0].maskLayerID);
  EXPECT_FALSE(edit.project->layers[1].maskLayerID);
  EXPECT_EQ(edit.project->groups, project.groups) << "an emptied group stays";
  // The deleted layer was the primary, so the role falls to A, the one selected layer left.
  EXPECT_EQ(edit.selection, selectionOf(project, {0}, 0));

  // A locked layer refuses deletion even when named directly.
  project.layers[1].isLocked = true;
  EXPECT_TRUE(deleteLayer(project, selection, project.layers[1].id).changesNothing());
}

TEST(DeleteSelection, KeepsLockedLayersSelectedAndFallsBackToTheTopmost) {
  IconProject project = projectWithLayers({"A", "B", "C", "D"});
  project.layers[1].isLocked = true;
  project.layers[2].maskLayerID = project.layers[3].id;

  // A and D go, and locked B survives and becomes primary in place of D. C moves down to index 1
  // and loses the mask that pointed at D.
  LayerEdit edit = deleteSelection(project, selectionOf(project, {0, 1, 3}, 3));
  ASSERT_TRUE(edit.project);
  EXPECT_EQ(layerNames(edit.project->layers), (std::vector<std::string>{"B", "C"}));
  EXPECT_FALSE(edit.project->layers[1].maskLayerID);
  EXPECT_EQ(edit.selection, selectionOf(project, {1}, 1));

  // This starts again from the full project. No selected layer survives, so the edit carries an
  // empty selection with no primary, which differs from carrying none.
  edit = deleteSelection(project, selectionOf(project, {0, 2, 3}, 2));
  EXPECT_EQ(edit.selection, selectionOf(project, {}, std::nullopt));

  // A primary that survives the deletion stays primary.
  edit = deleteSelection(project, selectionOf(project, {0, 1, 2}, 1));
  EXPECT_EQ(edit.selection, selectionOf(project, {1}, 1));

  // When every selected layer is locked, the result is the same as for an empty selection: no edit
  // at all.
  EXPECT_TRUE(deleteSelection(project, selectionOf(project, {1}, 1)).changesNothing());
  EXPECT_TRUE(deleteSelection(project, {}).changesNothing());
}

}  // namespace
}  // namespace pictova
