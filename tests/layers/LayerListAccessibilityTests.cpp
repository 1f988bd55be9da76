/*
 * Reads the layer list the way a screen reader does, through QAccessible interfaces: the list
 * holds rows, and a row holds its lock, visibility and menu buttons. Texts and states are compared
 * with the project behind the harness, and presses go through the action interface and must change
 * that project. The tests keep interface pointers across edits and filters, so a row's interface
 * has to stay with its layer, not with a row number.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QMenu>

#include "layers/SidebarTestHarness.h"

namespace pictova::test {
namespace {

// Three layers, top first in the list: "Badge" (a mask), "Sun" (hidden,
// locked, grouped, masked by Badge) and "Sky".
IconProject maskedAndGrouped() {
  // Names are given bottom first, so Badge ends up as the list's child 0, Sun as child 1 and Sky
  // as child 2.
  IconProject project = projectWithLayers({"Sky", "Sun", "Badge"});
  LayerGroup group;
  group.name = "Weather";
  project.groups.push_back(group);
  // This reference points into the project's layers, so the list of layers must not grow while it
  // is in use.
  IconLayer& sun = layerNamed(project, "Sun");
  sun.isVisible = false;
  sun.isLocked = true;
  sun.kind = LayerKind::shape;
  sun.groupID = group.id;
  sun.maskLayerID = layerNamed(project, "Badge").id;
  return project;
}

QAccessibleInterface* listInterface(SidebarHarness& harness) {
  return QAccessible::queryAccessibleInterface(&harness.list());
}

void press(QAccessibleInterface* item) {
  // A failed ASSERT leaves this helper only; the calling test goes on.
  ASSERT_NE(item->actionInterface(), nullptr);
  item->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
}

TEST(LayerListAccessibility, RowsTellNameStateAndPlaceAndButtonsNameTheirAction) {
  SidebarHarness harness(maskedAndGrouped());
  // Sun is the middle of three layers, so index 1 means Sun both in the project and in the list.
  // The refresh then passes the changed selection on to the sidebar.
  harness.selection.ids = idsAt(harness.project, {1});
  harness.refresh();
  QAccessibleInterface* list = listInterface(harness);
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->role(), QAccessible::List);
  ASSERT_EQ(list->childCount(), 3);

  QAccessibleInterface* sun = list->child(1);
  EXPECT_EQ(sun->role(), QAccessible::ListItem);
  EXPECT_EQ(sun->text(QAccessible::Name), "Sun");
  EXPECT_EQ(sun->text(QAccessible::Description), "Hidden, Locked, Shape, Weather, Masked by Badge");
  // The position counts from the top starting at 1, so child 1 reads as layer 2.
  EXPECT_EQ(sun->text(QAccessible::Value), "Layer 2 in stack");
  EXPECT_TRUE(sun->state().selected);
  // Badge has no mask setting of its own; it is called a mask because Sun's maskLayerID points at
  // it.
  EXPECT_EQ(list->child(0)->text(QAccessible::Description), "Symbol, Mask");
  EXPECT_FALSE(list->child(0)->state().selected);

  struct Button {
    const char* name;
    const char* help;
    QAccessible::Role role;
  };
  // The names tell what a press will do, not the current state: a locked, hidden Sun offers Unlock
  // and Show. The order here is the order of the row's children.
  const Button buttons[] = {{"Unlock Sun", "Unlock layer", QAccessible::Button},
                            {"Show Sun", "Show layer", QAccessible::Button},
                            {"Actions for Sun", "Layer Actions", QAccessible::ButtonMenu}};
  // An ASSERT, because the loop below dereferences three children.
  ASSERT_EQ(sun->childCount(), 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(buttons[i].name);
    QAccessibleInterface* button = sun->child(i);
    EXPECT_EQ(button->text(QAccessible::Name), buttons[i].name);
    EXPECT_EQ(button->text(QAccessible::Description), buttons[i].help);
    EXPECT_EQ(button->role(), buttons[i].role);
    EXPECT_EQ(button->parent(), sun);
    EXPECT_EQ(sun->indexOfChild(button), i);
    // Hit testing on the screen finds the row, then the button.
    const QPoint centre = button->rect().center();
    // Accessible rectangles and childAt both use screen coordinates, so the button's centre can be
    // passed on unchanged.
    EXPECT_EQ(list->childAt(centre.x(), centre.y()), sun);
    EXPECT_EQ(sun->childAt(centre.x(), centre.y()), button);
  }
  EXPECT_EQ(sun->parent(), list);
  EXPECT_EQ(list->indexOfChild(sun), 1);
  // The row's screen rectangle is mapped back into the viewport to show that it describes where
  // the row really is.
  EXPECT_TRUE(harness.list().viewport()->rect().contains(
      harness.list().viewport()->mapFromGlobal(sun->rect().center())));
}

TEST(LayerListAccessibility, PressingTheButtonsTogglesSelectsAndOpensTheMenu) {
  SidebarHarness harness(maskedAndGrouped());
  // This one pointer is used for the whole test, so the row's interface must survive the edits
  // that the presses cause and report the new state.
  QAccessibleInterface* sun = listInterface(harness)->child(1);

  press(sun->child(0));
  EXPECT_FALSE(layerNamed(harness.project, "Sun").isLocked);
  EXPECT_EQ(sun->child(0)->text(QAccessible::Name), "Lock Sun");
  // Just "Locked" drops out of the description; the other parts keep their order.
  EXPECT_EQ(sun->text(QAccessible::Description), "Hidden, Shape, Weather, Masked by Badge");

  press(sun->child(1));
  EXPECT_TRUE(layerNamed(harness.project, "Sun").isVisible);
  EXPECT_EQ(sun->child(1)->text(QAccessible::Name), "Hide Sun");

  press(sun);
  EXPECT_EQ(harness.selection.ids, idsAt(harness.project, {1}));

  ASSERT_TRUE(sun->child(2)->actionInterface()->actionNames().contains(
      QAccessibleActionInterface::showMenuAction()));
  // The press has to return while the menu is still open, or the lines below could not look for
  // it. The menu is closed again so that no popup outlasts the test.
  press(sun->child(2));
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->actions().isEmpty());
  menu->close();
}

TEST(LayerListAccessibility, RowsFollowTheirLayerThroughFiltersAndRemoval) {
  SidebarHarness harness(maskedAndGrouped());
  QAccessibleInterface* list = listInterface(harness);
  QAccessibleInterface* sky = list->child(2);
  QAccessibleInterface* sun = list->child(1);
  EXPECT_EQ(sky->text(QAccessible::Value), "Layer 3 in stack");

  // Badge has no "s" in its name, so Sky moves from third to second.
  harness.sidebar->setQuery("s");  // Sun and Sky
  EXPECT_EQ(list->childCount(), 2);
  EXPECT_EQ(list->child(1), sky);  // the same interface, now second
  EXPECT_EQ(sky->text(QAccessible::Value), "Layer 2 in stack");
  EXPECT_EQ(list->indexOfChild(sky), 1);

  harness.sidebar->setQuery("sky");
  // The old pointer is still called after its row has gone, so the interface has to outlive the
  // row and answer with empty values.
  EXPECT_FALSE(sun->isValid());  // its layer is no longer listed
  EXPECT_EQ(sun->childCount(), 0);
  EXPECT_TRUE(sun->text(QAccessible::Name).isEmpty());
  EXPECT_TRUE(sky->isValid());
}

}  // namespace
}  // namespace pictova::test
