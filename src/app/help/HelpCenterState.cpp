/*
 * Keeps the query, the selected id and the sidebar width, and works out the topic lists anew on
 * each call, so no cached list can go stale. A new query repairs the selection, while
 * displayedTopic() applies its own fallback without changing it. The returned topic pointers point
 * into manual_ and are valid only as long as this object holds it.
 */
#include "app/help/HelpCenterState.h"

#include <algorithm>

#include "model/TextUtilities.h"

namespace pictova {

HelpCenterState::HelpCenterState(HelpManual manual) : manual_(std::move(manual)) {
  // A manual without topics, such as the fallback, starts with no selection.
  if (!manual_.topics.empty()) selectedTopicID_ = manual_.topics.front().id;
}

void HelpCenterState::setQuery(std::string query) {
  if (query == query_) return;
  query_ = std::move(query);
  updateSelectionForQuery();
}

void HelpCenterState::resizeSidebar(double delta) {
  // From 320, a delta of 100 gives 390, not 420; a following -10 then gives 380.
  sidebarWidth_ = clamped(sidebarWidth_ + delta, minimumSidebarWidth, maximumSidebarWidth);
}

std::vector<const HelpTopic*> HelpCenterState::filteredTopics() const {
  std::vector<const HelpTopic*> topics;
  for (const auto& topic : manual_.topics)
    if (topic.matches(query_)) topics.push_back(&topic);
  return topics;
}

std::vector<std::string> HelpCenterState::categories() const {
  std::vector<std::string> categories;
  for (const HelpTopic* topic : filteredTopics())
    if (std::find(categories.begin(), categories.end(), topic->category) == categories.end())
      categories.push_back(topic->category);
  return categories;
}

std::vector<const HelpTopic*> HelpCenterState::filteredTopics(const std::string& category) const {
  std::vector<const HelpTopic*> topics = filteredTopics();
  std::erase_if(topics, [&](const HelpTopic* topic) { return topic->category != category; });
  return topics;
}

const HelpTopic* HelpCenterState::displayedTopic() const {
  if (selectedTopicID_) {
    // The first topic with that id in the whole manual, whether listed or not.
    const auto selected =
        std::find_if(manual_.topics.begin(), manual_.topics.end(),
                     [&](const HelpTopic& t) { return t.id == *selectedTopicID_; });
    // setSelectedTopicID() accepts any id unchecked, so the match is tested again here.
    if (selected != manual_.topics.end() && selected->matches(query_)) return &*selected;
  }
  const auto filtered = filteredTopics();
  return filtered.empty() ? nullptr : filtered.front();
}

void HelpCenterState::updateSelectionForQuery() {
  if (!selectedTopicID_) return;
  const auto filtered = filteredTopics();
  const bool stillListed = std::any_of(filtered.begin(), filtered.end(), [&](const HelpTopic* t) {
    return t->id == *selectedTopicID_;
  });
  if (stillListed) return;
  // With no match the selection is cleared, and later queries leave it empty until a topic is
  // selected.
  selectedTopicID_ = filtered.empty() ? std::nullopt : std::optional(filtered.front()->id);
}

}  // namespace pictova
