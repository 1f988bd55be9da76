#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <utility>

#include "canvas/ArtboardSelection.h"
#include "canvas/CanvasTestSupport.h"
#include "canvas/HeldModifiers.h"
#include "canvas/LayerStack.h"

namespace pictova {
namespace {

using namespace held;

struct ArtboardSelectionTest : ::testing::Test {
  FakeCanvasEditor editor;
  Uuid a = editor.add("A", 100, 100), b = editor.add("B", 300, 100), c = editor.add("C", 500, 100);
  Uuid g1 = editor.add("G1", 700, 100), g2 = editor.add("G2", 900, 100);
  LayerGroup group;
  ArtboardSelection selection{editor.bindings()};

  void SetUp() override {
    editor.project.groups.push_back(group);
    editor.layer(g1).groupID = group.id;
    editor.layer(g2).groupID = group.id;
  }
  void given(std::set<Uuid> selected, std::optional<Uuid> primary) {
    editor.selection = std::move(selected);
    editor.primary = primary;
    editor.selectionWrites = 0;
  }
  void expect(const std::set<Uuid>& selected, const std::optional<Uuid>& primary) {
    EXPECT_EQ(editor.selection, selected);
    EXPECT_EQ(editor.primary, primary);
    EXPECT_EQ(editor.projectWrites, 0);  // selection never writes the document
    // The editor, and every view with it, takes in a change once: the layers
    // and the primary one together.
    EXPECT_LE(std::exchange(editor.selectionWrites, 0), 1);
  }
};

TEST_F(ArtboardSelectionTest, PlainClicks) {
  given({a, b, c}, a);
  selection.select(g2, none);  // a grouped layer selects exactly its group
  expect({g1, g2}, g2);

  given({a, b, c}, a);
  selection.select(b, none);  // a selected ungrouped layer keeps the multi-selection
  expect({a, b, c}, b);
  selection.select(b, none);
  expect({a, b, c}, b);

  given({a, b}, a);
  selection.select(c, none);
  expect({c}, c);
}

TEST_F(ArtboardSelectionTest, ShiftAndCommandClicks) {
  given({a, b}, a);
  selection.select(b, shift);  // stays selected, becomes primary
  expect({a, b}, b);
  selection.select(c, CanvasModifiers{true, true, false});  // Shift wins over Command
  expect({a, b, c}, c);

  selection.select(c, command);  // Command on the primary: topmost remaining becomes primary
  expect({a, b}, b);
  selection.select(a, command);  // Command on a non-primary: primary unchanged
  expect({b}, b);
  selection.select(b, command);  // the only selected layer
  expect({}, std::nullopt);
  selection.select(g1, command);  // Command adds a grouped layer alone
  expect({g1}, g1);

  given({a, c}, std::nullopt);
  selection.select(a, command);
  expect({c}, std::nullopt);
}

TEST_F(ArtboardSelectionTest, DragStarts) {
  given({a, b}, a);
  selection.prepareForDrag(b, command);  // a selected layer never changes the selection
  expect({a, b}, b);
  given({a, g1}, a);
  selection.prepareForDrag(g1, none);
  expect({a, g1}, g1);

  given({a}, a);
  selection.prepareForDrag(g2, none);  // an unselected grouped layer brings its group
  expect({g1, g2}, g2);
  given({a}, a);
  selection.prepareForDrag(c, command);  // Command adds here, it does not toggle
  expect({a, c}, c);
  given({a}, a);
  selection.prepareForDrag(g1, shift);
  expect({a, g1}, g1);
  given({a}, a);
  selection.prepareForDrag(c, none);
  expect({c}, c);
}

TEST_F(ArtboardSelectionTest, BackgroundTapClearsUnlessShiftOrCommand) {
  given({a, b}, b);
  selection.clearSelectionOnBackgroundTap(shift);
  expect({a, b}, b);
  selection.clearSelectionOnBackgroundTap(command);
  expect({a, b}, b);
  selection.clearSelectionOnBackgroundTap(none);
  expect({}, std::nullopt);
}

TEST_F(ArtboardSelectionTest, ClickOnALayerEndsTextEditingFirst) {
  QWidget window;
  auto* field = new QLineEdit(&window);
  auto* other = new QWidget(&window);
  other->setFocusPolicy(Qt::StrongFocus);
  window.show();
  QApplication::setActiveWindow(&window);
  field->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(field->hasFocus());
  selection.select(a, none);
  EXPECT_FALSE(field->hasFocus());

  other->setFocus();  // another kind of focus is left alone
  QApplication::processEvents();
  selection.prepareForDrag(b, none);
  EXPECT_TRUE(other->hasFocus());
}

TEST(LayerStack, TopmostAndShownLayers) {
  FakeCanvasEditor editor;
  const Uuid low = editor.add("low", 0, 0), hidden = editor.add("hidden", 0, 0),
             top = editor.add("top", 0, 0);
  editor.layer(hidden).isVisible = false;
  editor.layer(top).isLocked = true;
  const auto& layers = editor.project.layers;
  EXPECT_EQ(topmostLayerID(layers, [](const Uuid&) { return true; }), top);
  EXPECT_EQ(topmostLayerID(layers, [&](const Uuid& id) { return id != top; }), hidden);
  EXPECT_EQ(topmostLayerID(layers, [](const Uuid&) { return false; }), std::nullopt);
  auto ids = [](const auto& shown) {
    std::vector<Uuid> out;
    for (const auto& [id, transform] : shown) out.push_back(id);
    return out;
  };
  EXPECT_EQ(ids(shownLayerTransforms(layers, {})), (std::vector<Uuid>{low, top}));
  EXPECT_EQ(ids(shownLayerTransforms(layers, {top, hidden})), std::vector<Uuid>{top});
}

}  // namespace
}  // namespace pictova
