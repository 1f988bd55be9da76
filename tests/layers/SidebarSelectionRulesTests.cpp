/*
 * Runs row clicks and selection changes through the sidebar's selection rules and compares the
 * resulting selection, primary layer and anchor. The tables name layers by single letters, which
 * the fixture's helpers turn into ids. A click takes both the full project and the list of
 * displayed layers: shift ranges follow the displayed list, while a group is taken from the whole
 * project. The returned RowClick carries the state that the next click needs.
 */
#include <gtest/gtest.h>

#include "layers/LayerTestSupport.h"
#include "layers/SidebarSelectionRules.h"

namespace pictova {
namespace {

using test::projectWithLayers;

// Six layers A..F, bottom first, so the list shows F at the top; B, D and F
// form one group.
class SidebarSelectionRules : public ::testing::Test {
 protected:
  SidebarSelectionRules() : project(projectWithLayers({"A", "B", "C", "D", "E", "F"})) {
    // This runs after both group and project are initialised, so the three layers share one group
    // id.
    for (const char* name : {"B", "D", "F"}) layer(name).groupID = group;
  }

  IconLayer& layer(const std::string& name) { return test::layerNamed(project, name); }
  Uuid id(const std::string& name) { return layer(name).id; }
  // Reads one layer per character. The result is a set, so "EACB" and "ABCE" mean the same
  // selection.
  std::set<Uuid> ids(const std::string& names) {
    std::set<Uuid> result;
    for (char name : names) result.insert(id(std::string(1, name)));
    return result;
  }
  std::optional<Uuid> optionalID(const std::string& name) {
    return name.empty() ? std::nullopt : std::optional<Uuid>(id(name));
  }
  // The listed layers, with the names in `hidden` taken out by a filter.
  std::vector<IconLayer> displayedWithout(const std::string& hidden) {
    // Keeps project order, bottom first. An empty `hidden` contains no layer name, so nothing is
    // filtered out.
    std::vector<IconLayer> shown;
    for (const auto& candidate : project.layers)
      if (hidden.find(candidate.name) == std::string::npos) shown.push_back(candidate);
    return shown;
  }

  Uuid group = Uuid::generate();
  IconProject project;
};

// One row of the click table: the state before the click, the click itself, and the state expected
// after it. Strings hold layer letters, and an empty string means no layers, or no primary or
// anchor.
struct ClickCase {
  const char* description;
  std::string hidden;    // layers the filter hides
  std::string selected;  // selection before the click
  std::string primary;   // primary before ("" for none)
  std::string anchor;    // anchor before ("" for none)
  std::string clicked;
  RowClickModifiers modifiers;
  std::string expectedSelection;
  std::string expectedPrimary;
  std::string expectedAnchor;
};

TEST_F(SidebarSelectionRules, ClickCases) {
  const RowClickModifiers plain{}, shift{.shift = true}, toggle{.toggle = true},
      shiftToggle{.shift = true, .toggle = true};
  // Take the range with D hidden, anchor E and a click on A. The displayed rows from A to E are A,
  // B, C and E. B's group mates D and F stay out, because a range never expands to groups, and the
  // anchor stays at E. In the toggle cases without a usable range, the anchor moves to the clicked
  // layer even when the click deselects it, as C shows in the last two rows.
  const ClickCase cases[] = {
      {"plain click selects one layer", "", "AC", "C", "", "E", plain, "E", "E", "E"},
      {"shift without an anchor selects the layer alone", "", "", "", "", "C", shift, "C", "C",
       "C"},
      {"shift without an anchor on a grouped layer takes the layer, not its group", "", "", "", "",
       "D", shift, "D", "D", "D"},
      {"shift range runs through the listed rows only", "D", "", "", "E", "A", shift, "EACB", "A",
       "E"},
      {"shift range downward from a lower anchor", "", "", "", "A", "C", shift, "ABC", "C", "A"},
      {"shift with a filtered-out anchor selects alone", "A", "AC", "C", "A", "E", shift, "E", "E",
       "E"},
      {"shift+ctrl with a filtered-out anchor toggles", "A", "AC", "C", "A", "E", shiftToggle,
       "ACE", "E", "E"},
      {"shift+ctrl adds the range to the selection", "", "A", "A", "C", "E", shiftToggle, "ACDE",
       "E", "C"},
      {"plain click on a group member selects the group, hidden members too", "F", "A", "A", "",
       "D", plain, "BDF", "D", "D"},
      {"ctrl click on a grouped layer toggles that layer only", "", "A", "A", "", "D", toggle, "AD",
       "D", "D"},
      {"ctrl click removing the primary hands it to the topmost other", "", "ACE", "C", "C", "C",
       toggle, "AE", "E", "C"},
      {"ctrl click removing the only selected layer leaves nothing", "", "C", "C", "C", "C", toggle,
       "", "", "C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    // The project is passed unfiltered beside the displayed list. That is how a plain click on D
    // can select F while the filter hides it.
    const RowClick click =
        handleRowClick(project, displayedWithout(c.hidden),
                       {.ids = ids(c.selected), .primary = optionalID(c.primary)},
                       optionalID(c.anchor), layer(c.clicked), c.modifiers);
    EXPECT_EQ(click.selection.ids, ids(c.expectedSelection));
    EXPECT_EQ(click.selection.primary, optionalID(c.expectedPrimary));
    EXPECT_EQ(click.anchor, optionalID(c.expectedAnchor));
  }
}

// A shift click without ctrl replaces the selection with the range from the anchor, so the
// selection can shrink. From E, clicking A gives A to E, then D gives D and E, then F gives E and
// F. If the anchor followed the clicks, the second step would run from A to D instead.
TEST_F(SidebarSelectionRules, RepeatedShiftClicksExtendFromTheSameAnchor) {
  const auto displayed = displayedWithout("");
  const RowClickModifiers shift{.shift = true};
  // E belongs to no group, so this plain click selects E alone and makes it the anchor.
  RowClick state = handleRowClick(project, displayed, {}, std::nullopt, layer("E"), {});
  state = handleRowClick(project, displayed, state.selection, state.anchor, layer("A"), shift);
  EXPECT_EQ(state.selection.ids, ids("ABCDE"));
  state = handleRowClick(project, displayed, state.selection, state.anchor, layer("D"), shift);
  EXPECT_EQ(state.selection.ids, ids("DE"));
  state = handleRowClick(project, displayed, state.selection, state.anchor, layer("F"), shift);
  EXPECT_EQ(state.selection.ids, ids("EF"));
  EXPECT_EQ(state.anchor, id("E"));
  EXPECT_EQ(state.selection.primary, id("F"));
}

TEST(RowClickModifiers, CtrlTogglesShiftExtendsOthersAreIgnored) {
  EXPECT_TRUE(rowClickModifiers(Qt::ControlModifier).toggle);
  EXPECT_FALSE(rowClickModifiers(Qt::ControlModifier).shift);
  EXPECT_TRUE(rowClickModifiers(Qt::ShiftModifier).shift);
  // Both ignored modifiers are set together, and neither may leak into shift or toggle.
  const auto ignored = rowClickModifiers(Qt::AltModifier | Qt::MetaModifier);
  EXPECT_FALSE(ignored.shift || ignored.toggle);
}

// A lone selected layer becomes primary whatever was primary before. With several selected, a
// primary still among them stays and one that left is replaced by the topmost: A, C, E with
// primary B gives E. Having no primary is kept as it is and not filled in.
TEST_F(SidebarSelectionRules, SyncKeepsThePrimaryInsideTheSelection) {
  struct Case {
    const char* description;
    std::string selection;
    std::string primary;
    std::string expected;
  };
  const Case cases[] = {
      {"a lone selected layer becomes primary", "C", "", "C"},
      {"a lone selected layer replaces another primary", "C", "A", "C"},
      {"a primary that left gives way to the topmost selected", "ACE", "B", "E"},
      {"a primary still selected stays", "ACE", "A", "A"},
      {"several selected without a primary stay without", "ACE", "", ""},
      {"an empty selection has no primary", "", "A", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.description);
    EXPECT_EQ(syncPrimarySelection(project, ids(c.selection), optionalID(c.primary)),
              optionalID(c.expected));
  }
}

}  // namespace
}  // namespace pictova
