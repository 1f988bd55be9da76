// Delete, the arrows and Escape acting on the selection.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EditorTestSupport.h"

namespace pictova {
namespace {

using testing::EditorHarness;
using testing::projectWithLayers;
using testing::RecoverySetup;

// Layers have one-letter names, so a selection or a stack reads as a single string, bottom first.
// harness is null until a test builds an editor, and originals is empty until select fills it, so
// selection and primary give "" before the first select.
class SelectionKeyboardTest : public ::testing::Test {
 protected:
  // Layers A (bottom) to E (top); the names in `locked` are locked.
  void start(const std::string& locked = "") {
    IconProject project = projectWithLayers({"A", "B", "C", "D", "E"});
    // A layer is locked when its name occurs in the string, as B and D do in "BD"; an empty string
    // locks none.
    for (auto& layer : project.layers) layer.isLocked = locked.find(layer.name) != locked.npos;
    harness = std::make_unique<EditorHarness>(recovery, project);
  }
  EditorView& editor() { return harness->editor; }
  Uuid id(const std::string& name) const {
    for (const auto& layer : harness->editor.displayedProject().layers)
      if (layer.name == name) return layer.id;
    // A layer that was deleted is no longer displayed, so its id comes from the list select kept.
    for (const auto& layer : originals)
      if (layer.name == name) return layer.id;
    return {};
  }
  // Names of the selected layers, bottom first, and of the primary one ("" for none).
  std::string selection() {
    std::string names;
    // Goes through originals, so the letters come in the order select saw, and a layer added since
    // would not show.
    for (const auto& layer : originals)
      if (editor().state().selectedLayerIDs.contains(layer.id)) names += layer.name;
    return names;
  }
  std::string primary() {
    for (const auto& layer : originals)
      if (editor().state().selectedLayerID == layer.id) return layer.name;
    return "";
  }
  std::string stack() {
    std::string names;
    for (const auto& layer : editor().displayedProject().layers) names += layer.name;
    return names;
  }
  void select(const std::string& names, const std::string& primaryName) {
    originals = editor().displayedProject().layers;
    std::set<Uuid> ids;
    for (char name : names) ids.insert(id(std::string(1, name)));
    // The two are passed independently, so a case can ask for a primary with nothing selected, or
    // the reverse.
    editor().setSelection(ids, primaryName.empty() ? std::nullopt : std::optional(id(primaryName)));
  }
  int steps() { return editor().undoController().undoStack().count(); }

  // Declared before harness, which is built from it, so that it is destroyed after it.
  RecoverySetup recovery;
  std::unique_ptr<EditorHarness> harness;
  SharedList<IconLayer> originals;
};

TEST_F(SelectionKeyboardTest, DeleteRemovesTheUnlockedSelection) {
  struct Case {
    const char* locked;
    const char* selected;
    const char* primary;
    const char* stack;  // after Delete
    const char* selectedAfter;
    const char* primaryAfter;
  };
  const Case cases[] = {
      {"", "C", "C", "ABDE", "D", "D"},       // the layer above takes its place
      {"", "E", "E", "ABCD", "D", "D"},       // the top one: the new top
      {"", "", "C", "ABDE", "D", "D"},        // the primary alone
      {"C", "C", "C", "ABCDE", "C", "C"},     // locked: nothing
      {"", "C", "", "ABCDE", "C", ""},        // one selected, no primary: nothing
      {"B", "ABD", "D", "BCE", "B", "B"},     // the locked one stays, primary
      {"BD", "BD", "B", "ABCDE", "BD", "B"},  // all locked: nothing
      {"", "ACE", "A", "BD", "", ""},         // several: all go
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.selected) + "/" + c.primary + " locked " + c.locked);
    start(c.locked);
    select(c.selected, c.primary);
    editor().deleteSelection();
    EXPECT_EQ(stack(), c.stack);
    EXPECT_EQ(selection(), c.selectedAfter);
    EXPECT_EQ(primary(), c.primaryAfter);
    // One Delete is one step however many layers go: "ACE" leaves BD with a single step, and a
    // case that changes nothing leaves none.
    EXPECT_EQ(steps(), stack() == "ABCDE" ? 0 : 1);
  }

  // The only layer: nothing is left selected.
  harness = std::make_unique<EditorHarness>(recovery, projectWithLayers({"A"}));
  select("A", "A");
  editor().deleteSelection();
  EXPECT_EQ(stack(), "");
  EXPECT_EQ(selection(), "");
  EXPECT_EQ(primary(), "");
}

TEST_F(SelectionKeyboardTest, DeleteWhileAPlatformIsShownRemovesFromItsVariantOnly) {
  start();
  editor().setPreviewTarget(EditorPreviewTarget::of(PreviewPlatform::iOS));
  select("C", "C");
  editor().deleteSelection();
  EXPECT_EQ(stack(), "ABDE");
  // stack reads the displayed iOS design, which lost C, while document.layers is the base design
  // and keeps all five.
  EXPECT_EQ(harness->document.layers.size(), 5u);
}

TEST_F(SelectionKeyboardTest, ArrowsMoveTheUnlockedSelectedLayers) {
  start("B");
  select("ABC", "A");
  const auto centre = [&](const char* name) {
    for (const auto& layer : editor().displayedProject().layers)
      if (layer.name == name) return std::pair(layer.transform.x, layer.transform.y);
    // Matches no position expected below, so a missing layer fails the check.
    return std::pair(0.0, 0.0);
  };
  // Up adds to y: 512 becomes 513, and down by 10 then gives 503.
  editor().nudgeSelection(LayerNudgeDirection::up, 1);
  EXPECT_EQ(centre("A"), std::pair(512.0, 513.0));
  EXPECT_EQ(centre("B"), std::pair(512.0, 512.0));  // locked
  EXPECT_EQ(centre("D"), std::pair(512.0, 512.0));  // not selected
  editor().nudgeSelection(LayerNudgeDirection::down, 10);
  EXPECT_EQ(centre("C"), std::pair(512.0, 503.0));
  // 512 less 600 is -88, and one to the right is -87: positions are not held to the canvas.
  editor().nudgeSelection(LayerNudgeDirection::left, 600);  // past the edge
  editor().nudgeSelection(LayerNudgeDirection::right, 1);
  EXPECT_EQ(centre("A"), std::pair(-87.0, 503.0));
  // Four nudges make four steps, with no merging of repeated ones.
  EXPECT_EQ(steps(), 4);

  select("", "D");  // the primary alone
  editor().nudgeSelection(LayerNudgeDirection::right, 1);
  EXPECT_EQ(centre("D"), std::pair(513.0, 512.0));

  select("", "");
  const IconProject before = harness->document;
  editor().nudgeSelection(LayerNudgeDirection::up, 1);
  EXPECT_EQ(harness->document, before);
  // The fifth step is D's nudge; the one with nothing selected added none.
  EXPECT_EQ(steps(), 5);
}

TEST_F(SelectionKeyboardTest, EscapeEndsGradientEditingThenClearsTheSelection) {
  start();
  IconProject project = editor().displayedProject();
  // Index 2 is C, the layer selected next; its gradient is what the toggle opens for editing.
  project.layers[2].gradient = IconGradient::makeDefault();
  project.layers[2].gradientEnabled = true;
  editor().setDisplayedProject(project);
  select("C", "C");
  editor().toggleGradientEditing();
  // Must hold first, or the check after Escape would pass without any editing to end.
  ASSERT_EQ(editor().state().gradientEditingLayerID, id("C"));

  editor().handleEscape();
  EXPECT_FALSE(editor().state().gradientEditingLayerID);
  EXPECT_EQ(selection(), "C");
  editor().handleEscape();
  EXPECT_EQ(selection(), "");
  EXPECT_EQ(primary(), "");
}

}  // namespace
}  // namespace pictova
