/*
 * Runs the isolation and flag toggles as plain functions on a project and inspects the LayerEdit
 * they return. An edit carries just the parts that change: project, selection or isolation.
 * Isolation leaves the project unset, while the flag toggles return a changed copy. An unknown
 * layer identifier gives an edit that changes nothing.
 */
#include <gtest/gtest.h>

#include "layers/LayerFlagToggles.h"
#include "layers/LayerIsolation.h"
#include "layers/LayerTestSupport.h"

namespace pictova {
namespace {

using test::layerNamed;
using test::projectWithLayers;

// G1, G2 and G3 form a group; G1 is masked by M1, M1 by M2 (a mask of a
// mask); Solo is masked by M3; M3 also masks Other.
class LayerIsolation : public ::testing::Test {
 protected:
  // The links are made in the body because id() and layer() search the project, which has to be
  // built first.
  LayerIsolation()
      : project(projectWithLayers({"M2", "M1", "G1", "G2", "Solo", "M3", "G3", "Other"})) {
    const Uuid group = Uuid::generate();
    for (const char* name : {"G1", "G2", "G3"}) layer(name).groupID = group;
    layer("G1").maskLayerID = id("M1");
    layer("M1").maskLayerID = id("M2");
    layer("Solo").maskLayerID = id("M3");
    layer("Other").maskLayerID = id("M3");
  }
  // The reference points into the project's own layer list, so assigning through it edits the
  // fixture.
  IconLayer& layer(const std::string& name) { return layerNamed(project, name); }
  Uuid id(const std::string& name) { return layer(name).id; }
  std::set<Uuid> ids(std::initializer_list<const char*> names) {
    std::set<Uuid> result;
    for (const char* name : names) result.insert(id(name));
    return result;
  }

  IconProject project;
};

TEST_F(LayerIsolation, IsolatesTheGroupOrLayerWithItsMasksOneLevelDeep) {
  struct Case {
    const char* row;
    std::initializer_list<const char*> isolated;
  };
  // G2 has no mask of its own, but its group brings in G1, and G1 brings in M1. M2 stays out
  // because it masks a mask. Isolating M3 does not pull in Solo or Other, the layers it masks.
  const Case cases[] = {
      {"G2", {"G1", "G2", "G3", "M1"}},
      {"Solo", {"Solo", "M3"}},
      {"M3", {"M3"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    const LayerEdit edit = toggleIsolation(project, {}, {}, id(c.row));
    EXPECT_FALSE(edit.project);
    EXPECT_EQ(edit.isolation, ids(c.isolated));
    // The whole isolated set becomes selected, yet the primary layer is the row that was toggled.
    EXPECT_EQ(edit.selection, (LayerSelection{.ids = ids(c.isolated), .primary = id(c.row)}));
  }
}

TEST_F(LayerIsolation, EndingKeepsTheSelectionAndAnotherRowReplacesTheIsolation) {
  const LayerSelection selection{.ids = ids({"Solo", "M3"}), .primary = id("Solo")};
  const std::set<Uuid> active = ids({"Solo", "M3"});

  // M3 belongs to the active isolation though Solo started it, and toggling it ends the isolation.
  // Other is outside the set, so it starts a new one even though both sets share M3.
  const LayerEdit end = toggleIsolation(project, selection, active, id("M3"));
  EXPECT_EQ(end.isolation, std::set<Uuid>{});
  // An unset selection means the current one stays; an empty selection would clear it.
  EXPECT_FALSE(end.selection);

  const LayerEdit replace = toggleIsolation(project, selection, active, id("Other"));
  EXPECT_EQ(replace.isolation, ids({"Other", "M3"}));
  EXPECT_EQ(replace.selection->primary, id("Other"));

  EXPECT_TRUE(toggleIsolation(project, selection, {}, Uuid::generate()).changesNothing());
}

TEST(LayerFlagToggles, InvertOneFlagOfTheRowLayerEvenWhenLocked) {
  IconProject project = projectWithLayers({"A", "B"});
  project.layers[1].isLocked = true;
  const Uuid b = project.layers[1].id;

  const LayerEdit hidden = toggleLayerVisibility(project, b);
  ASSERT_TRUE(hidden.project);
  EXPECT_FALSE(hidden.project->layers[1].isVisible);
  EXPECT_EQ(hidden.project->layers[0], project.layers[0]);
  // Both toggles start from the same project, not from each other's result, so the unlocked copy
  // still has the layer visible.
  const LayerEdit unlocked = toggleLayerLock(project, b);
  ASSERT_TRUE(unlocked.project);
  EXPECT_FALSE(unlocked.project->layers[1].isLocked);
  EXPECT_TRUE(unlocked.project->layers[1].isVisible);

  EXPECT_TRUE(toggleLayerVisibility(project, Uuid::generate()).changesNothing());
  EXPECT_TRUE(toggleLayerLock(project, Uuid::generate()).changesNothing());
}

}  // namespace
}  // namespace pictova
