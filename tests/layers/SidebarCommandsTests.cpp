/*
 * Builds small projects and checks which footer buttons and row menu entries the sidebar enables
 * for them. A menu comes back as a tree, so commandEntries flattens it into a map by command and
 * disabled reduces that map to the commands that are switched off. The menu tests mostly compare
 * that whole set, so an entry that is wrongly enabled fails a test just as one that is wrongly
 * disabled does. Layer index 0 is the bottom of the stack, which decides the arrange entries
 * expected for a row.
 */
#include <gtest/gtest.h>

#include "layers/LayerTestSupport.h"
#include "layers/SidebarCommands.h"

namespace pictova {
namespace {

using test::idsAt;
using test::projectWithLayers;
using C = LayerRowCommand;

// Every command entry of a menu, submenus included, by command.
std::map<LayerRowCommand, LayerMenuEntry> commandEntries(const std::vector<LayerMenuEntry>& menu) {
  std::map<LayerRowCommand, LayerMenuEntry> found;
  for (const auto& entry : menu) {
    // Entries without a command are left out, but their children are still visited. If two
    // siblings share a command, the later one overwrites the earlier.
    if (entry.command) found[*entry.command] = entry;
    // merge moves in just the commands not yet found, so an entry already in the map wins over one
    // from a submenu.
    found.merge(commandEntries(entry.entries));
  }
  return found;
}

std::set<LayerRowCommand> disabled(const std::vector<LayerMenuEntry>& menu) {
  std::set<LayerRowCommand> result;
  for (const auto& [command, entry] : commandEntries(menu))
    if (!entry.isEnabled) result.insert(command);
  return result;
}

// Read by position, the first flag needs any selection, the second at least two layers, and the
// third at least one unlocked layer. Layers 0 and 1 are locked, so {0, 1} gives true, true, false,
// and adding unlocked layer 2 turns the third flag on.
TEST(FooterCommands, FollowTheSelection) {
  IconProject project = projectWithLayers({"A", "B", "C"});
  project.layers[0].isLocked = true;
  project.layers[1].isLocked = true;
  struct Case {
    std::vector<std::size_t> selected;
    FooterCommandState expected;
  };
  const Case cases[] = {
      {{}, {false, false, false}},
      {{2}, {true, false, true}},
      {{0, 1}, {true, true, false}},
      {{0, 1, 2}, {true, true, true}},
  };
  for (const auto& c : cases) {
    // The cases select 0, 1, 2 and 3 layers, so the size alone tells which one failed.
    SCOPED_TRACE(c.selected.size());
    EXPECT_EQ(footerCommandState(project, idsAt(project, c.selected)), c.expected);
  }
  // The selection is not empty, but its id belongs to no layer of the project, so there is nothing
  // to delete.
  EXPECT_FALSE(canDeleteSelection(project, {Uuid::generate()}));
}

TEST(RowActionsMenu, ArrangeEntriesLookAtTheWholeStack) {
  const IconProject project = projectWithLayers({"A", "B", "C"});
  const std::set<LayerRowCommand> forward{C::moveForward, C::moveToFront},
      backward{C::moveBackward, C::moveToBack};
  auto arrangeDisabled = [&](const IconProject& p, std::size_t row) {
    std::set<LayerRowCommand> result;
    // With no selection, group or mask, other entries are disabled too. Keeping just the four
    // arrange commands stops those from disturbing the comparison.
    for (auto command : disabled(rowActionsMenu(p.layers[row], p, {}, {})))
      if (forward.contains(command) || backward.contains(command)) result.insert(command);
    return result;
  };
  EXPECT_EQ(arrangeDisabled(project, 2), forward);
  EXPECT_EQ(arrangeDisabled(project, 0), backward);
  EXPECT_EQ(arrangeDisabled(project, 1), std::set<LayerRowCommand>{});
  const IconProject single = projectWithLayers({"A"});
  std::set<LayerRowCommand> all = forward;
  all.insert(backward.begin(), backward.end());
  // A single layer is top and bottom at once, so both directions are off.
  EXPECT_EQ(arrangeDisabled(single, 0), all);
}

// The row sits in the middle of three and two layers are selected, which keeps the arrange, group
// and mask entries enabled. Ungroup and release are off because the row has no group or mask,
// which leaves delete as the one entry lost to the lock.
TEST(RowActionsMenu, LockedLayerOnlyLosesDelete) {
  IconProject project = projectWithLayers({"A", "B", "C"});
  IconLayer& row = project.layers[1];
  row.isLocked = true;
  row.isVisible = false;
  const auto menu = rowActionsMenu(row, project, idsAt(project, {0, 1}), {});
  EXPECT_EQ(disabled(menu),
            (std::set<LayerRowCommand>{C::deleteLayer, C::ungroup, C::releaseMask}));
  // The map is not const because operator[] may insert. A command missing from the menu would
  // yield a default entry here.
  auto entries = commandEntries(menu);
  EXPECT_TRUE(entries[C::deleteLayer].isDestructive);
  EXPECT_EQ(entries[C::toggleLock].title, "Unlock Layer");
  EXPECT_EQ(entries[C::toggleLock].symbolName, "lock.open");
  EXPECT_EQ(entries[C::toggleVisibility].title, "Show Layer");
  EXPECT_EQ(entries[C::toggleVisibility].symbolName, "eye");
}

TEST(RowActionsMenu, OrganizeEntriesFollowSelectionGroupAndMask) {
  IconProject project = projectWithLayers({"A", "M"});
  project.layers[0].groupID = Uuid::generate();
  project.layers[0].maskLayerID = project.layers[1].id;
  const IconLayer& mask = project.layers[1];

  // A is the bottom row, has a group and a mask, and is the only layer selected. It can therefore
  // be ungrouped and released, but not moved back, and one layer is too few to group or mask.
  EXPECT_EQ(disabled(rowActionsMenu(project.layers[0], project, idsAt(project, {0}), {})),
            (std::set<LayerRowCommand>{C::groupSelection, C::maskWithTopLayer, C::moveBackward,
                                       C::moveToBack}));
  // The mask of another layer has no mask of its own to release.
  EXPECT_EQ(
      disabled(rowActionsMenu(mask, project, idsAt(project, {0, 1}), {})),
      (std::set<LayerRowCommand>{C::ungroup, C::releaseMask, C::moveForward, C::moveToFront}));
}

// Isolation holds layer 0 alone. Row 1 still offers to isolate although an isolation is running,
// so the title depends on the row and not on whether the set is empty.
TEST(RowActionsMenu, IsolationTitleFollowsTheRowsMembership) {
  const IconProject project = projectWithLayers({"A", "B"});
  const std::set<Uuid> isolation = idsAt(project, {0});
  EXPECT_EQ(
      commandEntries(rowActionsMenu(project.layers[0], project, {}, isolation))[C::toggleIsolation]
          .title,
      "End Isolation");
  EXPECT_EQ(
      commandEntries(rowActionsMenu(project.layers[1], project, {}, isolation))[C::toggleIsolation]
          .title,
      "Isolate Layer");
}

}  // namespace
}  // namespace pictova
