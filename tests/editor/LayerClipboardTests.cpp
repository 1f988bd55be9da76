// Copy, cut, paste and duplicate of layers through the system clipboard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include "EditorTestSupport.h"
#include "editor/FiniteNumbers.h"
#include "editor/LayerClipboard.h"
#include "model/TypeIdentifiers.h"

namespace pictova {
namespace {

using testing::EditorHarness;
using testing::projectWithLayers;
using testing::RecoverySetup;

QClipboard& clipboard() { return *QGuiApplication::clipboard(); }

void putPayloadBytes(const std::string& bytes) {
  // Written as raw bytes under the payload's own type, so a test can offer data the encoder would
  // never produce. The clipboard takes ownership of the object, so it is not deleted here.
  auto* data = new QMimeData;
  data->setData(QString::fromUtf8(layerClipboardData.mimeType), QByteArray::fromStdString(bytes));
  clipboard().setMimeData(data);
}

// Reads the clipboard the way the editor's format defines it. The result is empty when no payload
// is there, such as after plain text was set.
std::optional<LayerClipboardPayload> clipboardPayload() {
  return LayerClipboard::read(clipboard());
}

class LayerClipboardTest : public ::testing::Test {
 protected:
  // The clipboard is shared by the whole process. Setting text replaces any payload an earlier
  // test left, and gives a known value by which to see that a refused copy wrote nothing.
  LayerClipboardTest() { clipboard().setText("before"); }

  const IconLayer& layer(std::size_t index) const { return harness.document.layers.at(index); }
  const Uuid& id(std::size_t index) const { return layer(index).id; }
  // Names of the displayed design, bottom layer first. The layer and id helpers read the base
  // document instead, and the two differ while a platform's variant is shown.
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& l : harness.editor.displayedProject().layers) out.push_back(l.name);
    return out;
  }

  RecoverySetup recovery;
  EditorHarness harness{recovery, projectWithLayers({"A", "B", "C"})};
  // Refers into the harness, so it must stay declared after it.
  EditorView& editor = harness.editor;
};

TEST_F(LayerClipboardTest, CopyTakesTheSelectionInStackOrderWithItsGroups) {
  EXPECT_FALSE(editor.copyLayers());  // nothing selected
  EXPECT_EQ(clipboard().text(), "before");

  editor.setSelection({}, id(1));  // the primary alone
  ASSERT_TRUE(editor.copyLayers());
  ASSERT_TRUE(clipboardPayload());
  EXPECT_EQ(clipboardPayload()->layers.at(0).id, id(1));
  EXPECT_EQ(clipboard().text(), "B");  // names for other programs

  IconProject project = harness.document;
  LayerGroup shared{Uuid::generate(), "Shared", {}}, other{Uuid::generate(), "Other", {}};
  project.groups = {other, shared};
  project.layers[0].groupID = shared.id;
  project.layers[1].groupID = other.id;
  project.layers[2].groupID = shared.id;
  editor.setDisplayedProject(project);
  // The top layer is primary, yet the payload must follow the stack: A, then C. Both belong to
  // Shared, so Other, which holds only the uncopied B, is left out.
  editor.setSelection({id(2), id(0)}, id(2));
  ASSERT_TRUE(editor.copyLayers());
  const auto payload = clipboardPayload();
  ASSERT_TRUE(payload);
  ASSERT_EQ(payload->layers.size(), 2u);
  EXPECT_EQ(payload->layers[0].name, "A");  // bottom first
  EXPECT_EQ(payload->layers[1].name, "C");
  EXPECT_EQ(payload->groups, std::vector<LayerGroup>{shared});
}

TEST_F(LayerClipboardTest, PasteAndDuplicateAddOffsetCopiesOnTop) {
  editor.setSelection({id(0)}, id(0));
  ASSERT_TRUE(editor.copyLayers());
  ASSERT_TRUE(editor.pasteLayers());
  ASSERT_TRUE(editor.pasteLayers());
  ASSERT_EQ(harness.document.layers.size(), 5u);
  // The clipboard's layer is unchanged by a paste, so each paste computes the same position from
  // it.
  for (std::size_t i : {3u, 4u}) {  // both from the clipboard: the same place
    EXPECT_EQ(layer(i).name, "A Copy");
    EXPECT_EQ(layer(i).transform.x, 536);
    EXPECT_EQ(layer(i).transform.y, 488);
  }
  EXPECT_EQ(editor.state().selectedLayerIDs, std::set<Uuid>{id(4)});
  EXPECT_EQ(editor.state().selectedLayerID, id(4));

  ASSERT_TRUE(editor.duplicateLayers());
  ASSERT_TRUE(editor.duplicateLayers());  // copies the copy: they cascade
  // Each duplicate starts from the selected copy made just before. The name gains one "Copy" each
  // time and x goes 536, 560, 584.
  EXPECT_EQ(layer(6).name, "A Copy Copy Copy");
  EXPECT_EQ(layer(6).transform.x, 584);
  // Two pastes and two duplicates make four steps. Copying adds none, as it leaves the document
  // alone.
  EXPECT_EQ(editor.undoController().undoStack().count(), 4);

  editor.setSelection({}, std::nullopt);
  EXPECT_FALSE(editor.duplicateLayers());
}

TEST_F(LayerClipboardTest, AMaskLeftBehindIsDroppedAndAPlatformGetsItsOwnCopies) {
  IconProject project = harness.document;
  project.layers[2].maskLayerID = id(0);
  editor.setDisplayedProject(project);
  // Only C is copied while its mask, A, stays behind, so the pasted layer has to arrive without a
  // mask reference.
  editor.setSelection({id(2)}, id(2));
  ASSERT_TRUE(editor.copyLayers());

  editor.setPreviewTarget(EditorPreviewTarget::of(PreviewPlatform::android));
  ASSERT_TRUE(editor.pasteLayers());
  const IconProject shown = editor.displayedProject();
  ASSERT_EQ(shown.layers.size(), 4u);
  EXPECT_FALSE(shown.layers[3].maskLayerID);
  // The paste went into the Android design, which now has four layers. The base keeps its three.
  EXPECT_EQ(harness.document.layers.size(), 3u);
}

TEST_F(LayerClipboardTest, CutRemovesExactlyTheUnlockedLayersItCopied) {
  // Layers are given as digits, so "01" means A and B. When the selection is empty the primary
  // stands in for it; otherwise a primary outside the selection is neither copied nor cut.
  struct Case {
    const char* what;
    std::string locked;    // indexes of locked layers
    std::string selected;  // indexes
    int primary;           // -1: none
    bool cuts;
    std::vector<std::string> left;
  };
  const Case cases[] = {
      {"only locked", "0", "0", 0, false, {"A", "B", "C"}},
      {"locked and unlocked", "0", "01", 1, true, {"A", "C"}},
      {"a selection without primary", "", "0", -1, true, {"B", "C"}},
      {"a primary outside the selection", "", "0", 2, true, {"B", "C"}},
      {"the primary alone", "", "", 1, true, {"A", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs a clipboard without a payload, or the one from the case before would hide
    // that a refused cut wrote nothing.
    clipboard().setText("before");
    IconProject project = projectWithLayers({"A", "B", "C"});
    for (char i : c.locked) project.layers[i - '0'].isLocked = true;
    EditorHarness cut(recovery, project);
    std::set<Uuid> selection;
    for (char i : c.selected) selection.insert(project.layers[i - '0'].id);
    cut.editor.setSelection(
        selection, c.primary < 0 ? std::nullopt : std::optional(project.layers[c.primary].id));
    EXPECT_EQ(cut.editor.commandActions().cutLayers(), c.cuts);
    std::vector<std::string> left;
    for (const auto& l : cut.document.layers) left.push_back(l.name);
    EXPECT_EQ(left, c.left);
    const auto payload = clipboardPayload();
    EXPECT_EQ(payload.has_value(), c.cuts);
    if (payload) {
      // A locked layer is copied along but not removed: with "01" selected and A locked, the
      // payload holds two layers while only B leaves the document. The minimum of 1 covers the
      // case where the primary alone is cut.
      EXPECT_EQ(payload->layers.size(), std::max<std::size_t>(c.selected.size(), 1));
    }
  }
}

TEST_F(LayerClipboardTest, OnlyThePayloadTypeIsPastedBetweenWindows) {
  // Text never becomes layers, even text that is a payload.
  clipboard().setText(QString::fromStdString(LayerClipboardPayload{{layer(0)}, {}}.encoded()));
  EXPECT_FALSE(editor.pasteLayers());

  // A second editor with its own document. The clipboard is the only way its layer can reach the
  // first one.
  EditorHarness other(recovery, projectWithLayers({"X"}));
  other.editor.setSelection({}, other.document.layers[0].id);
  ASSERT_TRUE(other.editor.commandActions().copyLayers());
  ASSERT_TRUE(editor.commandActions().pasteLayers());
  EXPECT_EQ(names(), (std::vector<std::string>{"A", "B", "C", "X Copy"}));
}

TEST_F(LayerClipboardTest, HostilePayloadsNeverPutAnythingWrongInTheDocument) {
  IconLayer a = testing::namedLayer("A"), b = testing::namedLayer("B");
  IconLayer self = testing::namedLayer("Self");
  self.maskLayerID = self.id;
  // a and b mask each other, a cycle of two, while Self is a cycle of one.
  a.maskLayerID = b.id;
  b.maskLayerID = a.id;
  IconLayer far = testing::namedLayer("Far");
  // 1e300 is a finite number, so a test for infinity alone would let it through. It has to be
  // refused by its size, as does the shadow radius below.
  far.transform.x = 1e300;
  IconLayer wide = testing::namedLayer("Wide");
  wide.shadowRadius = 5e6;

  const IconProject before = harness.document;
  // Two payloads hold values out of bounds, one has an id that is not valid, and the last is JSON
  // cut off in the middle. Each is refused as a whole.
  for (const std::string& refused :
       {LayerClipboardPayload{{far}, {}}.encoded(), LayerClipboardPayload{{wide}, {}}.encoded(),
        std::string(R"({"layers":[{"id":"x"}],"groups":[]})"), std::string("{\"layers\":")}) {
    putPayloadBytes(refused);
    EXPECT_FALSE(editor.pasteLayers()) << refused;
  }
  // 1e999 is beyond the range of a double. It is written by hand because a double in a layer could
  // not hold it.
  putPayloadBytes(R"({"layers":[{"transform":{"x":1e999}}],"groups":[]})");
  EXPECT_FALSE(editor.pasteLayers());
  EXPECT_EQ(harness.document, before);

  // Repaired: fresh ids for repeated ones, masks around a cycle dropped.
  putPayloadBytes(LayerClipboardPayload{{a, a, b, self}, {}}.encoded());
  ASSERT_TRUE(editor.pasteLayers());
  const auto& layers = harness.document.layers;
  // The three layers already there plus all four pasted ones: the repeated a is kept under a fresh
  // id, not dropped, which is why seven distinct ids are expected below.
  ASSERT_EQ(layers.size(), 7u);
  std::set<Uuid> ids;
  for (const auto& l : layers) {
    ids.insert(l.id);
    EXPECT_FALSE(l.maskLayerID) << l.name;
  }
  EXPECT_EQ(ids.size(), 7u);
  EXPECT_TRUE(hasOnlyFiniteNumbers(harness.document));
}

TEST(LayerClipboardMasks, OnlyMasksAroundACycleAreDropped) {
  IconLayer a, b, c, d, e;
  a.maskLayerID = b.id;  // a -> b -> c -> b: a leads into the cycle
  b.maskLayerID = c.id;
  c.maskLayerID = b.id;
  d.maskLayerID = e.id;              // a plain mask stays
  e.maskLayerID = Uuid::generate();  // a missing mask is left to the readers
  SharedList<IconLayer> layers{a, b, c, d, e};
  LayerClipboard::dropCyclicMasks(layers);
  // a is not on the cycle itself, but following its masks would go round b and c for ever, so its
  // reference is dropped too.
  EXPECT_FALSE(layers[0].maskLayerID);
  EXPECT_FALSE(layers[1].maskLayerID);
  EXPECT_FALSE(layers[2].maskLayerID);
  // The chain from d ends at e, whose mask is not in the list. It comes to an end, so both
  // references stay as they were.
  EXPECT_EQ(layers[3].maskLayerID, e.id);
  EXPECT_EQ(layers[4].maskLayerID, e.maskLayerID);
}

}  // namespace
}  // namespace pictova
