#pragma once

#include <QWidget>

#include "app/help/HelpCenterState.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QStackedLayout;

namespace pictova {

class HelpEmptyStateView;
class HelpTopicView;

// The help window's content: a searchable, categorised topic list in a
// resizable sidebar beside the detail of one topic. Its title is the manual's.
class HelpCenterView : public QWidget {
  Q_OBJECT

 public:
  static constexpr QSize minimumContentSize{900, 620};

  // Loads the manual of the user's language.
  explicit HelpCenterView(QWidget* parent = nullptr);
  explicit HelpCenterView(HelpManual manual, QWidget* parent = nullptr);

  const HelpCenterState& state() const { return state_; }

  QLineEdit* searchField() const { return search_; }
  QListWidget* topicList() const { return list_; }
  // The topic detail, when a topic is shown.
  HelpTopicView* topicView() const { return topicView_; }
  HelpEmptyStateView* listEmptyState() const { return listEmpty_; }
  HelpEmptyStateView* detailEmptyState() const { return detailEmpty_; }
  QWidget* sidebar() const { return sidebar_; }

 private:
  QWidget* makeSidebar();
  void queryChanged(const QString& text);
  void listSelectionChanged();
  void resizeSidebar(double delta);
  void refreshList();
  void refreshDetail();

  HelpCenterState state_;
  QWidget* sidebar_ = nullptr;
  QLineEdit* search_ = nullptr;
  QListWidget* list_ = nullptr;
  HelpEmptyStateView* listEmpty_ = nullptr;
  QStackedLayout* detailStack_ = nullptr;
  HelpEmptyStateView* detailEmpty_ = nullptr;
  HelpTopicView* topicView_ = nullptr;
  bool refreshing_ = false;
};

}  // namespace pictova
