#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/help/HelpManual.h"

namespace pictova {

// What the help center shows: the manual, the search text, the selected topic
// and the sidebar width. Everything else is derived on demand from these.
class HelpCenterState {
 public:
  static constexpr double minimumSidebarWidth = 270;
  static constexpr double maximumSidebarWidth = 390;
  static constexpr double initialSidebarWidth = 320;

  // Starts with an empty query and the manual's first topic selected.
  explicit HelpCenterState(HelpManual manual);

  const HelpManual& manual() const { return manual_; }
  const std::string& query() const { return query_; }
  const std::optional<std::string>& selectedTopicID() const { return selectedTopicID_; }
  double sidebarWidth() const { return sidebarWidth_; }

  // Changes the search text; when it changed, a selection the new text no
  // longer matches moves to the first matching topic (or to none).
  void setQuery(std::string query);
  void setSelectedTopicID(std::optional<std::string> id) { selectedTopicID_ = std::move(id); }

  // Adds a divider drag increment to the sidebar width, kept within limits.
  void resizeSidebar(double delta);

  // The topics the query matches, in manual order.
  std::vector<const HelpTopic*> filteredTopics() const;
  // The distinct categories of the filtered topics, in order of first appearance.
  std::vector<std::string> categories() const;
  // The filtered topics of one category (exact comparison), in manual order.
  std::vector<const HelpTopic*> filteredTopics(const std::string& category) const;
  // The selected topic while the query matches it, else the first filtered
  // topic, else none.
  const HelpTopic* displayedTopic() const;

 private:
  void updateSelectionForQuery();

  HelpManual manual_;
  std::string query_;
  std::optional<std::string> selectedTopicID_;
  double sidebarWidth_ = initialSidebarWidth;
};

}  // namespace pictova
