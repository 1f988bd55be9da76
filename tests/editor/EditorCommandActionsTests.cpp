// What the menus' command value offers: the gradient-editing target, adding
// layers, Select All and the clipboard entries.
#include <gtest/gtest.h>

#include "EditorTestSupport.h"

namespace pictova {
namespace {

using testing::EditorHarness;
using testing::projectWithLayers;
using testing::RecoverySetup;

// Gives each test a fresh editor on a four-layer project, where indexes 0 to 3 stand for A to D.
// The recovery setup is declared before the harness built from it, so it is destroyed after it.
class EditorCommandActionsTest : public ::testing::Test {
 protected:
  // A (gradient), B (gradient, locked), C (gradient, hidden), D (solid).
  EditorCommandActionsTest() {
    IconProject project = projectWithLayers({"A", "B", "C", "D"});
    // A, B and C all get an enabled gradient, so the lock on B and the hiding of C are the only
    // things that can rule them out.
    for (std::size_t i = 0; i < 3; ++i) {
      project.layers[i].gradient = IconGradient::makeDefault();
      project.layers[i].gradientEnabled = true;
    }
    project.layers[1].isLocked = true;
    project.layers[2].isVisible = false;
    harness = std::make_unique<EditorHarness>(recovery, project);
  }
  // Looks the id up in the live document, so an index follows the current layer order after layers
  // are added or removed.
  const Uuid& id(std::size_t index) const { return harness->document.layers.at(index).id; }
  EditorView& editor() { return harness->editor; }

  RecoverySetup recovery;
  std::unique_ptr<EditorHarness> harness;
};

TEST_F(EditorCommandActionsTest, GradientEditingNeedsOneVisibleUnlockedGradientLayer) {
  struct Case {
    const char* what;
    std::set<std::size_t> selected;
    std::optional<std::size_t> primary;
    bool canEdit;
  };
  const Case cases[] = {
      {"one gradient layer", {0}, 0, true},
      {"locked", {1}, 1, false},
      {"hidden", {2}, 2, false},
      {"solid fill", {3}, 3, false},
      {"two layers", {0, 3}, 0, false},
      {"primary elsewhere", {0}, 3, false},
      {"no primary", {0}, std::nullopt, false},
  };
  // All cases share one editor, so each must end with gradient editing off before the next begins.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::set<Uuid> ids;
    for (std::size_t i : c.selected) ids.insert(id(i));
    editor().setSelection(ids, c.primary ? std::optional(id(*c.primary)) : std::nullopt);
    EditorCommandActions actions = editor().commandActions();
    EXPECT_EQ(actions.canEditGradient, c.canEdit);
    actions.toggleGradientEditing();
    // isGradientEditing is fixed when the value is built, so a fresh value is asked for. The
    // toggle itself works on the live editor, which is why the older value can end the editing
    // below. Where editing isn't allowed, both toggles leave it off.
    EXPECT_EQ(editor().commandActions().isGradientEditing, c.canEdit);
    actions.toggleGradientEditing();  // a second call ends it
    EXPECT_FALSE(editor().state().gradientEditingLayerID);
  }
}

TEST_F(EditorCommandActionsTest, AddedLayersGoOnTopAloneSelected) {
  editor().selectAllLayers();
  EXPECT_EQ(editor().state().selectedLayerIDs.size(), 3u);  // the hidden one is left out
  // The locked B is among the three selected, and the topmost layer, D, becomes the primary one.
  EXPECT_EQ(editor().state().selectedLayerID, id(3));

  editor().commandActions().addLayer(LayerKind::text);
  ASSERT_EQ(harness->document.layers.size(), 5u);
  EXPECT_EQ(harness->document.layers.back().kind, LayerKind::text);
  EXPECT_EQ(editor().state().selectedLayerIDs, std::set<Uuid>{id(4)});
  EXPECT_EQ(editor().state().selectedLayerID, id(4));

  EditorHarness empty(recovery);
  empty.editor.commandActions().addLayer(LayerKind::symbol);
  ASSERT_EQ(empty.document.layers.size(), 1u);
  EXPECT_EQ(empty.editor.state().selectedLayerID, empty.document.layers[0].id);

  IconProject hidden = projectWithLayers({"X"});
  hidden.layers[0].isVisible = false;
  EditorHarness allHidden(recovery, hidden);
  // The hidden layer is selected first, so Select All has to clear the selection and not merely
  // add nothing to it.
  allHidden.editor.setSelection({hidden.layers[0].id}, hidden.layers[0].id);
  allHidden.editor.commandActions().selectAllLayers();
  EXPECT_FALSE(allHidden.editor.state().hasLayerSelection());
}

TEST_F(EditorCommandActionsTest, ClipboardEntriesActOnTheLiveEditor) {
  const EditorCommandActions actions = editor().commandActions();  // built before the selection
  EXPECT_FALSE(actions.duplicateLayers());
  editor().setSelection({id(0)}, id(0));
  // The same value that just refused now succeeds, because the selection is looked up at each
  // call. The count goes from 4 to 5 with the duplicate, stays there on copy, drops to 4 on cut
  // and returns to 5 on paste.
  EXPECT_TRUE(actions.duplicateLayers());
  EXPECT_TRUE(actions.copyLayers());
  EXPECT_TRUE(actions.cutLayers());
  EXPECT_TRUE(actions.pasteLayers());
  EXPECT_EQ(harness->document.layers.size(), 5u);  // +1 duplicate, -1 cut, +1 paste
}

}  // namespace
}  // namespace pictova
