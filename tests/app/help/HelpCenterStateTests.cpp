/*
 * Tests the state behind the help center without any widget. Most tests start from the same
 * four-topic manual, change the query, the selected id or the sidebar width, and read back the
 * values that follow from them. The selected id and the displayed topic are separate: with no
 * usable selection the first listed topic is displayed, and with nothing listed there is none.
 */
#include <gtest/gtest.h>

#include "app/help/HelpCenterState.h"

namespace pictova {
namespace {

// Summary, keywords and sections stay empty, so a query can match these topics by category or
// title only.
HelpTopic topic(std::string id, std::string category, std::string title) {
  return {std::move(id), std::move(category), std::move(title), "", "doc", {}, {}};
}

// Basics: layers, canvas; Output: export; basics (lower case): shortcuts.
HelpManual sampleManual() {
  return {1,
          "Manual",
          "Sub",
          {topic("layers", "Basics", "Layers and groups"), topic("export", "Output", "Export"),
           topic("canvas", "Basics", "Canvas"), topic("keys", "basics", "Shortcuts")}};
}

// Turns topic pointers into ids, so that one comparison covers both which topics are listed and
// their order.
std::vector<std::string> ids(const std::vector<const HelpTopic*>& topics) {
  std::vector<std::string> result;
  for (const HelpTopic* t : topics) result.push_back(t->id);
  return result;
}

TEST(HelpCenterState, StartsWithTheFirstTopicSelectedAndTheDefaultWidth) {
  const HelpCenterState state(sampleManual());
  EXPECT_EQ(state.query(), "");
  EXPECT_EQ(state.selectedTopicID(), "layers");
  EXPECT_EQ(state.sidebarWidth(), 320);
  EXPECT_EQ(state.displayedTopic()->id, "layers");
}

TEST(HelpCenterState, FallbackManualShowsNothing) {
  const HelpCenterState state(HelpManual::fallback());
  EXPECT_FALSE(state.selectedTopicID());
  EXPECT_TRUE(state.filteredTopics().empty());
  EXPECT_TRUE(state.categories().empty());
  EXPECT_EQ(state.displayedTopic(), nullptr);
}

TEST(HelpCenterState, CategoriesKeepTheOrderOfTheirFirstMatchingTopic) {
  HelpCenterState state(sampleManual());
  // Letter case makes two categories.
  EXPECT_EQ(state.categories(), (std::vector<std::string>{"Basics", "Output", "basics"}));
  // The category is compared with its exact letter case, so the "keys" topic under "basics" is
  // left out.
  EXPECT_EQ(ids(state.filteredTopics("Basics")), (std::vector<std::string>{"layers", "canvas"}));
  state.setQuery("canvas");
  EXPECT_EQ(state.categories(), (std::vector<std::string>{"Basics"}));
  state.setQuery("o");  // every topic but Canvas
  EXPECT_EQ(ids(state.filteredTopics()), (std::vector<std::string>{"layers", "export", "keys"}));
  // Query and category apply together: Canvas is in Basics but has no "o", which leaves Layers
  // alone.
  EXPECT_EQ(ids(state.filteredTopics("Basics")), (std::vector<std::string>{"layers"}));
  state.setQuery("export");
  EXPECT_EQ(state.categories(), (std::vector<std::string>{"Output"}));
  state.setQuery("");
  EXPECT_EQ(state.categories(), (std::vector<std::string>{"Basics", "Output", "basics"}));
}

TEST(HelpCenterState, QueryChangesMoveTheSelectionOnlyWhenItNoLongerMatches) {
  HelpCenterState state(sampleManual());
  state.setSelectedTopicID("canvas");

  state.setQuery("can");  // still matches: kept
  EXPECT_EQ(state.selectedTopicID(), "canvas");
  EXPECT_EQ(state.displayedTopic()->id, "canvas");

  state.setQuery("s");  // Canvas has an s too
  EXPECT_EQ(state.selectedTopicID(), "canvas");

  state.setQuery("export");  // moves to the first match
  EXPECT_EQ(state.selectedTopicID(), "export");

  state.setQuery("nothing like this");  // nothing matches: cleared
  // With no match left there is no topic to move to, so the selection becomes empty instead of
  // keeping an id that is not listed.
  EXPECT_FALSE(state.selectedTopicID());
  EXPECT_EQ(state.displayedTopic(), nullptr);

  state.setQuery("");  // everything listed, no row selected, the first topic shown
  // Emptying the query does not bring back the selection that an earlier query cleared.
  EXPECT_FALSE(state.selectedTopicID());
  EXPECT_EQ(state.filteredTopics().size(), 4u);
  EXPECT_EQ(state.displayedTopic()->id, "layers");
}

TEST(HelpCenterState, DisplaysTheSelectedTopicOnlyWhileTheQueryMatchesIt) {
  HelpCenterState state(sampleManual());
  state.setQuery("a");                 // Layers and groups, Canvas
  // An id that is not listed, or that no topic has, may be set. The displayed topic then falls
  // back to the first listed one.
  state.setSelectedTopicID("export");  // not listed for "a"
  EXPECT_EQ(state.displayedTopic()->id, "layers");
  state.setSelectedTopicID("unknown");
  EXPECT_EQ(state.displayedTopic()->id, "layers");
  state.setSelectedTopicID("canvas");
  EXPECT_EQ(state.displayedTopic()->id, "canvas");
}

TEST(HelpCenterState, RepeatedIdsFindTheFirstTopic) {
  HelpManual manual = sampleManual();
  // The repeated id is added at the end with another title, so a lookup that took the last match
  // would show "Second canvas".
  manual.topics.push_back(topic("canvas", "Other", "Second canvas"));
  HelpCenterState state(manual);
  state.setSelectedTopicID("canvas");
  EXPECT_EQ(state.displayedTopic()->title, "Canvas");
}

TEST(HelpCenterState, SidebarDragsAddUpWithinTheLimits) {
  struct Case {
    std::vector<double> deltas;
    double width;
  };
  // Every width starts at 320 and is held between 270 and 390 after each step. For {-100, 20}, 320
  // - 100 = 220 is raised to 270, and 20 more gives 290; limiting only the final sum would give
  // 270 instead. Fractions are kept, as 320 + 69.5 = 389.5 shows.
  const Case cases[] = {
      {{10, -4}, 326},   {{-500}, 270},
      {{500}, 390},      {{500, -10}, 380},  // moves back at once from beyond the limit
      {{-100, 20}, 290}, {{69.5}, 389.5},
  };
  for (const auto& c : cases) {
    // A new state for each case, since drags add up and would carry over into the next one.
    HelpCenterState state(sampleManual());
    for (double delta : c.deltas) state.resizeSidebar(delta);
    EXPECT_EQ(state.sidebarWidth(), c.width);
  }
}

}  // namespace
}  // namespace pictova
