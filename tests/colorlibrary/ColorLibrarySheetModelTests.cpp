// The library sheet's operations on a session, without widgets.
#include <gtest/gtest.h>

#include "LibraryTestSupport.h"

namespace pictova {
namespace {

using testing::gradientNamed;
using testing::LibraryFixture;
using testing::swatch;
using Section = ColorLibrarySheetModel::LibrarySection;

// Each swatch has its own name and its own full channel, so a test can tell them apart by either
// one after a move or deletion.
ProjectColorPalette abc() {
  return {"Brand",
          {swatch("A", {1, 0, 0, 1}), swatch("B", {0, 1, 0, 1}), swatch("C", {0, 0, 1, 1})}};
}

// Returns no value when the selection is empty or names no swatch, so tests can compare with a
// plain name or with nullopt without a null check.
std::optional<std::string> selectedName(const LibraryFixture& f) {
  if (auto s = f.model.selectedSwatch()) return s->name;
  return std::nullopt;
}

TEST(ColorLibrarySheetModel, NewColoursFollowTheCycleAndAreNamedByTheListLength) {
  LibraryFixture f;
  const auto& cycle = ColorLibrarySheetModel::newColorCycle();
  // Nine colours are one more than the cycle's period of eight, so the last one, at index 8, has
  // to wrap round to cycle[0].
  for (int i = 0; i < 9; ++i) f.model.addColor();
  ASSERT_EQ(f.colors().size(), 9u);
  for (std::size_t i = 0; i < 9; ++i) {
    EXPECT_EQ(f.colors()[i].name, "Color " + std::to_string(i + 1));
    EXPECT_EQ(f.colors()[i].color, cycle[i % 8]) << i;
  }
  // The loop compares the model with its own cycle; this fixed value ties the first entry to a
  // known colour.
  EXPECT_EQ(f.colors()[0].color, (RGBAColor{0.04, 0.48, 1, 1}));
  EXPECT_EQ(f.model.selection(), f.colors().back().id);
  EXPECT_EQ(f.model.librarySection(), Section::colors);

  // Names count, they are not made unique: after a deletion the next name
  // and colour repeat those of the new length.
  f.model.deleteColor(f.colors()[0].id);
  // Eight swatches remain, so the new one is again "Color 9" with cycle[8 % 8]. The older "Color
  // 9" is still in the list, and only the ids tell the two apart.
  f.model.addColor();
  EXPECT_EQ(f.colors().back().name, "Color 9");
  EXPECT_EQ(f.colors().back().color, cycle[0]);

  LibraryFixture g;
  g.model.addGradient();
  g.model.addGradient();
  // Removing "Gradient 1" leaves one entry, so the next name is built from 1 + 1 and repeats
  // "Gradient 2".
  g.model.deleteGradient(g.gradients()[0].id);
  g.model.addGradient();
  EXPECT_EQ(g.gradientNames(), (std::vector<std::string>{"Gradient 2", "Gradient 2"}));
  EXPECT_EQ(g.model.librarySection(), Section::gradients) << "adding a gradient shows them";
}

TEST(ColorLibrarySheetModel, DuplicatesGoToTheEndUnderANewIdWithCopyAppended) {
  LibraryFixture f(abc());
  ASSERT_EQ(selectedName(f), "A");
  f.model.duplicateColor();
  // The first copy became the selection, so this duplicates the copy and not A, which is why the
  // suffix appears twice.
  f.model.duplicateColor();
  EXPECT_EQ(f.names(), (std::vector<std::string>{"A", "B", "C", "A Copy", "A Copy Copy"}));
  EXPECT_EQ(f.colors()[3].color, f.colors()[0].color);
  EXPECT_NE(f.colors()[3].id, f.colors()[0].id);
  EXPECT_EQ(selectedName(f), "A Copy Copy");

  IconGradient source = gradientNamed("Dusk");
  LibraryFixture g({}, {source, gradientNamed("Noon")});
  // No selection is made first: the fixture starts with the first gradient, "Dusk", selected.
  g.model.duplicateGradient();
  ASSERT_EQ(g.gradientNames(), (std::vector<std::string>{"Dusk", "Noon", "Dusk Copy"}));
  const IconGradient& copy = g.gradients()[2];
  EXPECT_EQ(g.gradients()[0], source) << "the source keeps all its ids";
  EXPECT_NE(copy.id, source.id);
  ASSERT_EQ(copy.stops.size(), source.stops.size());
  // The stops need new ids as well as the gradient. With shared stop ids the copy and its source
  // could not be told apart by stop.
  for (std::size_t i = 0; i < copy.stops.size(); ++i) {
    EXPECT_NE(copy.stops[i].id, source.stops[i].id);
    EXPECT_EQ(copy.stops[i].color, source.stops[i].color);
    EXPECT_EQ(copy.stops[i].location, source.stops[i].location);
  }
  EXPECT_EQ(g.model.gradientSelection(), copy.id);

  LibraryFixture none;
  // With nothing selected, duplicating does nothing and sends no notification.
  none.model.duplicateColor();
  none.model.duplicateGradient();
  EXPECT_TRUE(none.colors().empty());
  EXPECT_TRUE(none.calls.empty());
}

TEST(ColorLibrarySheetModel, DeletingMovesTheSelectionToTheNeighbour) {
  // The numbers are indexes into abc(): what is selected beforehand and what is deleted. The last
  // two fields are the names that remain and the name selected afterwards.
  struct Case {
    std::optional<std::size_t> selected;
    std::size_t deleted;
    std::vector<std::string> left;
    std::optional<std::string> selection;
  };
  const Case cases[] = {
      {1, 1, {"A", "C"}, "C"},  // the selected middle one: the former third
      {2, 2, {"A", "B"}, "B"},  // the last one: the new last
      {0, 2, {"A", "B"}, "B"},  // an unselected one (a context menu) moves it too
      {0, 1, {"A", "C"}, "C"},  //
      {std::nullopt, 0, {"B", "C"}, "B"},
  };
  for (const auto& c : cases) {
    LibraryFixture f(abc());
    f.model.setSelection(c.selected ? std::optional(f.colors()[*c.selected].id) : std::nullopt);
    // The selection goes to the item that now has the deleted index, or to the last item if there
    // is none. Deleting index 1 of three selects the new index 1, C; deleting index 2 leaves
    // indexes 0 and 1, so B is selected.
    f.model.deleteColor(f.colors()[c.deleted].id);
    EXPECT_EQ(f.names(), c.left);
    EXPECT_EQ(selectedName(f), c.selection);
  }

  // The same rule for gradients; the last one leaves no selection.
  LibraryFixture g({}, {gradientNamed("X"), gradientNamed("Y")});
  g.model.setGradientSelection(g.gradients()[0].id);
  // X was at index 0, and Y moves into that place and becomes selected, so the second call deletes
  // Y without a new selection.
  g.model.deleteSelectedGradient();
  EXPECT_EQ(g.model.selectedGradient()->name, "Y");
  g.model.deleteSelectedGradient();
  EXPECT_TRUE(g.gradients().empty());
  EXPECT_FALSE(g.model.gradientSelection());

  // An id no item has changes nothing and notifies nothing.
  LibraryFixture f(abc());
  f.model.setSelection(f.colors()[1].id);
  f.model.deleteColor(Uuid::generate());
  f.model.deleteGradient(Uuid::generate());
  // The model takes an id that matches nothing without falling back to another item, so the delete
  // that follows has no target. B, selected just before, must survive.
  f.model.setSelection(Uuid::generate());
  f.model.deleteSelectedColor();
  EXPECT_EQ(f.names().size(), 3u);
  EXPECT_TRUE(f.calls.empty());
}

TEST(ColorLibrarySheetModel, MovesNeedASelectionAndRoomAndKeepTheSelection) {
  struct Case {
    std::optional<std::size_t> selected;
    bool up;
    bool down;
  };
  const Case cases[] = {
      {0, false, true}, {1, true, true}, {2, true, false}, {std::nullopt, false, false}};
  for (const auto& c : cases) {
    // Three gradients match the three swatches, so one table of indexes serves both lists.
    LibraryFixture f(abc(), {gradientNamed("0"), gradientNamed("1"), gradientNamed("2")});
    f.model.setSelection(c.selected ? std::optional(f.colors()[*c.selected].id) : std::nullopt);
    f.model.setGradientSelection(c.selected ? std::optional(f.gradients()[*c.selected].id)
                                            : std::nullopt);
    // An offset of -1 moves towards the start of the list and 1 towards its end, so the first item
    // has no room for -1 and the last none for 1.
    EXPECT_EQ(f.model.canMoveColor(-1), c.up);
    EXPECT_EQ(f.model.canMoveColor(1), c.down);
    EXPECT_EQ(f.model.canMoveGradient(-1), c.up);
    EXPECT_EQ(f.model.canMoveGradient(1), c.down);
  }
  LibraryFixture f(abc(), {gradientNamed("0"), gradientNamed("1")});
  // A is selected from the start. It moves from index 0 to 1 and stays selected, since the
  // selection is an id and not a position.
  f.model.moveColor(1);
  f.model.moveGradient(1);
  EXPECT_EQ(f.names(), (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_EQ(selectedName(f), "A");
  EXPECT_EQ(f.gradientNames(), (std::vector<std::string>{"1", "0"}));
  EXPECT_EQ(f.model.selectedGradient()->name, "0");
  // The successful moves above were recorded, so the record is emptied before checking that a
  // refused move adds nothing.
  f.calls.clear();
  f.model.moveGradient(1);  // past the end
  EXPECT_TRUE(f.calls.empty());
  // The stale id stays as the selection until a list changes, so the check for room has to look
  // the id up and cope with not finding it.
  f.model.setSelection(Uuid::generate());
  EXPECT_FALSE(f.model.canMoveColor(1)) << "a selection that names no swatch cannot move";
}

TEST(ColorLibrarySheetModel, PaletteChangesNotifyBothCallbacksTheRestOnlyTheLibrary) {
  using Calls = std::vector<std::string>;
  // The vectors are compared whole, so the palette callback must come first and each callback must
  // run exactly once per operation.
  const Calls both{"palette", "library"};
  const Calls library{"library"};
  struct Case {
    const char* what;
    std::function<void(LibraryFixture&)> act;
    Calls calls;
  };
  const std::vector<Case> cases{
      {"add colour", [](auto& f) { f.model.addColor(); }, both},
      {"duplicate colour", [](auto& f) { f.model.duplicateColor(); }, both},
      {"delete colour", [](auto& f) { f.model.deleteSelectedColor(); }, both},
      {"move colour", [](auto& f) { f.model.moveColor(1); }, both},
      {"edit swatch",
       [](auto& f) {
         // The binding is optional and is dereferenced directly, which is allowed here because the
         // id comes from the current list.
         auto b = *f.model.swatchBinding(f.colors()[0].id);
         auto s = b();
         s.name = "Renamed";
         b.set(s);
       },
       both},
      {"apply map", [](auto& f) { f.model.applyColorMap(f.session.maps()[0]); }, both},
      {"save map", [](auto& f) { f.model.saveColorMap(); }, library},
      {"add gradient", [](auto& f) { f.model.addGradient(); }, library},
      {"duplicate gradient", [](auto& f) { f.model.duplicateGradient(); }, library},
      {"delete gradient", [](auto& f) { f.model.deleteSelectedGradient(); }, library},
      {"move gradient", [](auto& f) { f.model.moveGradient(1); }, library},
      {"edit gradient",
       [](auto& f) {
         auto b = *f.model.gradientBinding(f.gradients()[0].id);
         auto g = b();
         // An empty name is a valid edit while the library is open and is reported like any other.
         g.name = "";
         b.set(g);
       },
       library},
      {"designer list write", [](auto& f) { f.model.gradientsBinding().set({}); }, library},
      {"select existing colour",
       [](auto& f) {
         // This is exactly B's colour, so only the selection changes, and a change of selection is
         // not a change of the library.
         f.model.addOrSelectColor({0, 1, 0, 1});
       },
       {}},
      {"select", [](auto& f) { f.model.setSelection(f.colors()[2].id); }, {}},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh fixture with the first items selected and one saved map, so every
    // action has something to work on and no earlier call is left in the record.
    LibraryFixture f(abc(), {gradientNamed("0"), gradientNamed("1")},
                     {{Uuid::generate(), "Night", {swatch("Ink")}}});
    c.act(f);
    EXPECT_EQ(f.calls, c.calls) << c.what;
  }
}

TEST(ColorLibrarySheetModel, SavingTheCurrentColourSelectsAnEqualSwatchOrAddsTheClampedOne) {
  LibraryFixture f(abc());
  // Starting from the gradients section makes the switch back to colours visible, both here, where
  // a swatch is found, and below, where one is added.
  f.model.setLibrarySection(Section::gradients);
  f.model.addOrSelectColor({0, 1.4, -1, 1});  // clamps to B
  EXPECT_EQ(selectedName(f), "B");
  EXPECT_EQ(f.colors().size(), 3u);
  EXPECT_EQ(f.model.librarySection(), Section::colors);

  f.model.setLibrarySection(Section::gradients);
  // Blue is clamped from 2 to 1 and the half alpha is kept. No swatch equals the result, so it is
  // added as the fourth, named by the list length.
  f.model.addOrSelectColor({0.5, 0.5, 2, 0.5});
  ASSERT_EQ(f.colors().size(), 4u);
  EXPECT_EQ(f.colors()[3].name, "Color 4");
  EXPECT_EQ(f.colors()[3].color, (RGBAColor{0.5, 0.5, 1, 0.5}));
  EXPECT_EQ(selectedName(f), "Color 4");
  EXPECT_EQ(f.model.librarySection(), Section::colors);
}

TEST(ColorLibrarySheetModel, ColourMapsSaveTheNormalisedPaletteAndApplyTheirOwnColours) {
  // Each part needs normalising: a blank palette name, a blank swatch name at index 0 and a red
  // value of 2.
  LibraryFixture f({"  ", {swatch(" ", {2, 0, 0, 1}), swatch("Ink")}});
  f.model.saveColorMap();
  // Saving again adds a second map with its own id, even though the palette has not changed.
  f.model.saveColorMap();
  ASSERT_EQ(f.session.maps().size(), 2u);
  // Held as a copy, so that the comparisons below do not depend on what the session does with its
  // list.
  const ProjectColorMap map = f.session.maps()[0];
  EXPECT_EQ(map.name, "Brand Colors");
  EXPECT_EQ(map.colors[0].name, "Color 1");
  EXPECT_EQ(map.colors[0].color, (RGBAColor{1, 0, 0, 1}));
  EXPECT_NE(f.session.maps()[1].id, map.id);
  EXPECT_EQ(f.session.palette().name, "  ") << "the palette itself stays as typed";

  // The second swatch is selected first, so that applying the map visibly moves the selection to
  // the map's first colour.
  f.model.setSelection(f.colors()[1].id);
  f.model.applyColorMap(map);
  // Applying a map replaces the palette's colours and does not append to them, so a second time
  // gives the same list.
  f.model.applyColorMap(map);
  EXPECT_EQ(f.session.palette().name, "Brand Colors");
  EXPECT_EQ(f.colors(), map.colors) << "the same ids each time";
  EXPECT_EQ(f.model.selection(), map.colors[0].id);
  f.model.applyColorMap({Uuid::generate(), "Empty", {}});
  EXPECT_TRUE(f.colors().empty());
  EXPECT_FALSE(f.model.selection());
}

TEST(ColorLibrarySheetModel, SelectionsStayValidWhateverChangesTheLists) {
  LibraryFixture f(abc(), {gradientNamed("0"), gradientNamed("1")});
  EXPECT_EQ(selectedName(f), "A") << "the first items are selected when the sheet shows";
  EXPECT_EQ(f.model.selectedGradient()->name, "0");

  // Outside writes (the window controller, a gradient designer) go through the session.
  f.model.setSelection(f.colors()[2].id);
  ProjectColorPalette palette = f.session.palette();
  // Removes C, the selected swatch, from a local copy. The model learns of it only when the
  // session receives the new palette.
  palette.colors.erase(palette.colors.begin() + 2);
  f.session.setPalette(palette);
  EXPECT_EQ(selectedName(f), "A") << "a selection naming no swatch becomes the first";
  // The list now differs from the session's but still contains B, so storing it tests that a valid
  // selection survives a real change.
  palette.colors.push_back(swatch("D"));
  f.model.setSelection(f.colors()[1].id);
  f.session.setPalette(palette);
  EXPECT_EQ(selectedName(f), "B") << "a valid selection stays";

  f.model.setGradientSelection(std::nullopt);
  // The new first item N is chosen over the surviving "1", so the fallback goes by position and
  // not by what was there before.
  f.session.replaceGradients({gradientNamed("N"), f.gradients()[1]});
  EXPECT_EQ(f.model.selectedGradient()->name, "N") << "an empty selection becomes the first";
  f.session.replaceGradients({});
  EXPECT_FALSE(f.model.gradientSelection());

  // A change of the other list leaves a selection alone, even an empty one.
  f.model.setSelection(std::nullopt);
  // Only the list that changed has its selection repaired. Filling the colour selection here would
  // undo a deliberate deselection.
  f.session.replaceGradients({gradientNamed("M")});
  EXPECT_FALSE(f.model.selection());

  LibraryFixture empty;
  EXPECT_FALSE(empty.model.selection());
  EXPECT_FALSE(empty.model.gradientSelection());
}

TEST(ColorLibrarySheetModel, ABindingWriteAfterItsItemWasDeletedIsDropped) {
  LibraryFixture f(abc(), {gradientNamed("0")});
  // Both bindings are taken while their items exist and are used after the deletion, as a detail
  // view that has not yet been rebuilt would do.
  auto swatchBinding = *f.model.swatchBinding(f.colors()[1].id);
  auto gradientBinding = *f.model.gradientBinding(f.gradients()[0].id);
  EXPECT_FALSE(f.model.swatchBinding(Uuid::generate()));
  EXPECT_FALSE(f.model.gradientBinding(Uuid::generate()));

  f.model.deleteColor(f.colors()[1].id);
  f.model.deleteGradient(f.gradients()[0].id);
  // Taken after the deletions, so the comparison shows that the late write neither restored B nor
  // altered A or C.
  const ProjectColorPalette before = f.session.palette();
  f.calls.clear();
  swatchBinding.set(swatch("Ghost"));
  gradientBinding.set(gradientNamed("Ghost"));
  EXPECT_EQ(f.session.palette(), before);
  EXPECT_TRUE(f.gradients().empty());
  EXPECT_TRUE(f.calls.empty());

  // Reads show a stand-in until the detail is rebuilt.
  const ProjectColorSwatch missing = swatchBinding();
  EXPECT_EQ(missing.name, "Missing Color");
  EXPECT_EQ(missing.color, (RGBAColor{0, 0, 0, 1}));
  EXPECT_NE(swatchBinding().id, missing.id) << "a fresh id on every read";
  EXPECT_NE(gradientBinding().id, gradientBinding().id);
}

TEST(ColorLibrarySheetModel, TheCountFollowsTheShownSection) {
  LibraryFixture f(abc(), {gradientNamed("0")});
  EXPECT_EQ(f.model.libraryCountText(), "3 colors");
  f.model.setLibrarySection(Section::gradients);
  // The number is put before a fixed plural, so a single item also reads "1 gradients".
  EXPECT_EQ(f.model.libraryCountText(), "1 gradients");
  f.model.showColorsSection();
  f.session.setPalette({});
  EXPECT_EQ(f.model.libraryCountText(), "0 colors");
}

}  // namespace
}  // namespace pictova
