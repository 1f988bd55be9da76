/*
 * Drives the help center through its own widgets: text typed in the search field, rows selected in
 * the topic list, and mouse drags on the divider. After each action the tests compare what the
 * widgets show with the view's state, so both must change together. Apart from the empty fallback,
 * the manuals are those the loader finds by default.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "app/help/HelpCenterView.h"
#include "app/help/HelpEmptyStateView.h"
#include "app/help/HelpManualLoader.h"
#include "app/help/HelpTopicRowDelegate.h"
#include "app/help/HelpTopicView.h"
#include "ui/StableSplitDivider.h"

namespace pictova {
namespace {

// Category headers are list items too, so their titles are among the result.
QStringList rowTitles(const QListWidget* list) {
  QStringList titles;
  for (int i = 0; i < list->count(); ++i) titles << list->item(i)->text();
  return titles;
}

// Finds a topic's row by the id stored in the item, which does not depend on language or position.
// Gives null when the topic is not listed, so callers that use the result directly must ask for a
// listed id.
QListWidgetItem* rowOf(const QListWidget* list, const QString& id) {
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->data(HelpTopicRowDelegate::topicIDRole).toString() == id)
      return list->item(i);
  return nullptr;
}

TEST(HelpCenterView, FallbackManualShowsBothEmptyStates) {
  HelpCenterView view(HelpManual::fallback());
  EXPECT_EQ(view.windowTitle(), "Pictova Help");
  EXPECT_EQ(view.topicList()->count(), 0);
  // The view is never shown in this test, so isVisible() would be false for every child.
  // isHidden() tells whether the widget itself was hidden.
  EXPECT_FALSE(view.listEmptyState()->isHidden());
  EXPECT_EQ(view.listEmptyState()->title(), "No help topics found");
  EXPECT_EQ(view.listEmptyState()->description(), "Try a different search term.");
  EXPECT_EQ(view.topicView(), nullptr);
  EXPECT_EQ(view.detailEmptyState()->title(), "Select a help topic");
  EXPECT_EQ(view.detailEmptyState()->description(), "Choose a topic from the contents.");
}

TEST(HelpCenterView, SearchingFiltersTheListAndKeepsCategoryHeaders) {
  HelpCenterView view(HelpManualLoader::load({"fr"}));
  EXPECT_TRUE(view.listEmptyState()->isHidden());
  // No events are processed before the checks, so the list and the detail side must be up to date
  // when setText returns.
  view.searchField()->setText("creer");
  const QStringList titles = rowTitles(view.topicList());
  EXPECT_TRUE(titles.contains("Créer, ouvrir et enregistrer des projets"))
      << titles.join('|').toStdString();
  EXPECT_EQ(titles.front(), "Premiers pas");  // the category header comes first
  EXPECT_EQ(view.topicView()->topic().id, "projects");
  EXPECT_EQ(view.state().selectedTopicID(), "projects");

  view.searchField()->setText("zzzz");
  EXPECT_EQ(view.topicList()->count(), 0);
  EXPECT_FALSE(view.listEmptyState()->isHidden());
  EXPECT_EQ(view.topicView(), nullptr);
}

TEST(HelpCenterView, ChoosingARowShowsItsTopicWithAnAccessibleLabel) {
  HelpCenterView view(HelpManualLoader::load({"en"}));
  EXPECT_EQ(view.topicView()->topic().id, "welcome");
  EXPECT_TRUE(rowOf(view.topicList(), "welcome")->isSelected());
  // Selecting the item in code reports a selection change as a click would, and the state and the
  // topic view must follow it.
  rowOf(view.topicList(), "layers")->setSelected(true);
  EXPECT_EQ(view.state().selectedTopicID(), "layers");
  EXPECT_EQ(view.topicView()->topic().id, "layers");
  EXPECT_EQ(view.topicView()->accessibleName(), "Help topic: Working with Layers");
  // Category headers cannot be chosen.
  EXPECT_EQ(view.topicList()->item(0)->flags(), Qt::NoItemFlags);
}

TEST(HelpCenterView, DraggingTheDividerResizesTheSidebarWithinItsLimits) {
  HelpCenterView view(HelpManualLoader::load({"en"}));
  view.resize(1120, 760);
  // The view is shown so that its layout gives the divider and the sidebar their real sizes before
  // the drag.
  view.show();
  auto* divider = view.findChild<StableSplitDivider*>();
  ASSERT_NE(divider, nullptr);
  const QPoint middle = divider->rect().center();
  QTest::mousePress(divider, Qt::LeftButton, {}, middle);
  QTest::mouseMove(divider, middle + QPoint(30, 0));
  EXPECT_EQ(view.sidebar()->width(), 350);
  // The pointer moves by 30, then 370, then -10. 320 + 30 = 350; 350 + 370 is held at 390; 390 -
  // 10 = 380. The part of the drag beyond the limit is dropped, so the way back takes effect at
  // once.
  QTest::mouseMove(divider, middle + QPoint(400, 0));
  EXPECT_EQ(view.sidebar()->width(), 390);
  QTest::mouseMove(divider, middle + QPoint(390, 0));  // back from beyond the limit
  EXPECT_EQ(view.sidebar()->width(), 380);
  QTest::mouseRelease(divider, Qt::LeftButton, {}, middle + QPoint(390, 0));
  EXPECT_EQ(view.state().sidebarWidth(), 380);
}

}  // namespace
}  // namespace pictova
