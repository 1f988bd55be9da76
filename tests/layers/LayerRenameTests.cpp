/*
 * Follows an inline rename through its two pure steps, beginRename and commitRename. Both take the
 * project, the selection, the open rename and a layer identifier, and return a RenameStep holding
 * the edit to apply and the rename state to go on with. Beginning a rename while another is open
 * does both jobs in one step.
 */
#include <gtest/gtest.h>

#include "layers/LayerRename.h"
#include "layers/LayerTestSupport.h"

namespace pictova {
namespace {

using test::projectWithLayers;

TEST(CommitRename, StoresTheTrimmedDraftAndAlwaysClosesTheField) {
  const IconProject project = projectWithLayers({"Star"});
  const Uuid id = project.layers[0].id;
  struct Case {
    const char* draft;
    std::optional<std::string> stored;  // none: nothing written
  };
  // A blank draft or the unchanged name writes nothing, which avoids an edit without effect. Text
  // that looks like a format string must be stored as typed, so a name may not pass through a
  // formatter.
  const Case cases[] = {
      {"  Moon\n", "Moon"},
      {" \t\n ", std::nullopt},
      {"Star", std::nullopt},
      {"%1 %@ %s", "%1 %@ %s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draft);
    const RenameStep step =
        commitRename(project, {}, {.renamingLayerID = id, .renameDraft = c.draft}, id);
    // The state returns to its default in each case, even when nothing was stored, so the field
    // closes.
    EXPECT_EQ(step.rename, RenameState{});
    EXPECT_FALSE(step.edit.selection);
    if (c.stored) {
      ASSERT_TRUE(step.edit.project);
      EXPECT_EQ(step.edit.project->layers[0].name, *c.stored);
    } else {
      EXPECT_TRUE(step.edit.changesNothing());
    }
  }
  // The identifier to commit matches no layer here, so the draft "X" is dropped.
  EXPECT_TRUE(
      commitRename(project, {}, {.renamingLayerID = id, .renameDraft = "X"}, Uuid::generate())
          .edit.changesNothing());
}

TEST(CommitRename, LockedLayersTakeTheNewName) {
  IconProject project = projectWithLayers({"Star"});
  // The lock does not cover the name, so the edit must still be made.
  project.layers[0].isLocked = true;
  const Uuid id = project.layers[0].id;
  const RenameStep step =
      commitRename(project, {}, {.renamingLayerID = id, .renameDraft = "Moon"}, id);
  ASSERT_TRUE(step.edit.project);
  EXPECT_EQ(step.edit.project->layers[0].name, "Moon");
}

TEST(BeginRename, SelectsTheLayerAloneAndStartsFromItsName) {
  const IconProject project = projectWithLayers({"A", "B"});
  const Uuid a = project.layers[0].id, b = project.layers[1].id;
  const RenameStep step = beginRename(project, {.ids = {a}, .primary = a}, {}, b);
  // Opening the field is not a change to the project; it just moves the selection from A to B.
  EXPECT_FALSE(step.edit.project);
  EXPECT_EQ(step.edit.selection, (LayerSelection{.ids = {b}, .primary = b}));
  EXPECT_EQ(step.rename, (RenameState{.renamingLayerID = b, .renameDraft = "B"}));
  EXPECT_TRUE(beginRename(project, {}, {}, Uuid::generate()).edit.changesNothing());
}

TEST(BeginRename, OnAnotherRowCommitsTheOpenDraftFirst) {
  const IconProject project = projectWithLayers({"A", "B"});
  const Uuid a = project.layers[0].id, b = project.layers[1].id;
  // The edit carries the new name for A and the selection of B together. Were A's draft not
  // committed here, it would be lost, since the returned state already holds B's draft.
  const RenameStep step = beginRename(project, {.ids = {a}, .primary = a},
                                      {.renamingLayerID = a, .renameDraft = " Typed "}, b);
  ASSERT_TRUE(step.edit.project);
  EXPECT_EQ(step.edit.project->layers[0].name, "Typed");
  EXPECT_EQ(step.edit.selection, (LayerSelection{.ids = {b}, .primary = b}));
  EXPECT_EQ(step.rename, (RenameState{.renamingLayerID = b, .renameDraft = "B"}));
}

}  // namespace
}  // namespace pictova
