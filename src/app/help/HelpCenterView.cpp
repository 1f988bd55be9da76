/*
 * Builds the sidebar and the detail pane and keeps both in step with state_, which holds the
 * query, selection and width. Typing updates the state, then rebuilds the list and refreshes the
 * detail; selecting a row updates the state and the detail only. While the list is being rebuilt,
 * refreshing_ keeps its own selection signals from reaching the state.
 */
#include "app/help/HelpCenterView.h"

#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "app/QtText.h"
#include "app/help/HelpAppearance.h"
#include "app/help/HelpEmptyStateView.h"
#include "app/help/HelpManualLoader.h"
#include "app/help/HelpTopicRowDelegate.h"
#include "app/help/HelpTopicView.h"
#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"
#include "ui/StableSplitDivider.h"
#include "ui/UIText.h"

namespace pictova {

HelpCenterView::HelpCenterView(QWidget* parent)
    : HelpCenterView(HelpManualLoader::load(), parent) {}

HelpCenterView::HelpCenterView(HelpManual manual, QWidget* parent)
    : QWidget(parent), state_(std::move(manual)) {
  // Comes before the children are made, because makeSidebar() derives its text, icon and list
  // colours from this widget's palette.
  useHelpDarkAppearance(this);
  setWindowTitle(toQString(state_.manual().title));
  setMinimumSize(minimumContentSize);

  auto* detail = new QWidget(this);
  detailStack_ = new QStackedLayout(detail);
  detailEmpty_ = new HelpEmptyStateView("book.pages", localizable("Select a help topic"),
                                        localizable("Choose a topic from the contents."), detail);
  // This page stays in the stack for good, while topic views are added and removed beside it.
  detailStack_->addWidget(detailEmpty_);

  auto* divider = new StableSplitDivider([this](double delta) { resizeSidebar(delta); }, this);

  auto* root = new QHBoxLayout(this);
  root->setContentsMargins(0, 0, 0, 0);
  root->setSpacing(0);
  root->addWidget(makeSidebar());
  root->addWidget(divider);
  // The sidebar has a fixed width, so the stretch gives the detail the remaining space.
  root->addWidget(detail, 1);

  // The signals report only later changes, so the first fill is done by hand.
  refreshList();
  refreshDetail();
}

QWidget* HelpCenterView::makeSidebar() {
  sidebar_ = new QWidget(this);
  sidebar_->setFixedWidth(qRound(state_.sidebarWidth()));

  auto* title = new QLabel(toQString(state_.manual().title), sidebar_);
  QFont titleFont = title->font();
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.45);
  titleFont.setWeight(QFont::DemiBold);
  title->setFont(titleFont);
  auto* subtitle = new QLabel(toQString(state_.manual().subtitle), sidebar_);
  QFont subtitleFont = subtitle->font();
  subtitleFont.setPointSizeF(subtitleFont.pointSizeF() * 0.85);
  subtitle->setFont(subtitleFont);
  QPalette subtitlePalette = subtitle->palette();
  subtitlePalette.setColor(QPalette::WindowText, helpSecondaryTextColor(this));
  subtitle->setPalette(subtitlePalette);
  auto* header = new QVBoxLayout;
  header->setSpacing(4);
  header->setContentsMargins(12, 12, 12, 0);
  header->addWidget(title);
  header->addWidget(subtitle);

  search_ = new QLineEdit(sidebar_);
  search_->setPlaceholderText(uiText("Search help"));
  search_->setClearButtonEnabled(true);
  search_->setFixedHeight(30);
  search_->addAction(QIcon(AppSymbol::pixmap("magnifyingglass", 14, helpSecondaryTextColor(this),
                                             devicePixelRatioF())),
                     QLineEdit::LeadingPosition);
  // textChanged also fires for the clear button and for text set by code, so the list follows
  // those too.
  connect(search_, &QLineEdit::textChanged, this, &HelpCenterView::queryChanged);
  auto* searchRow = new QHBoxLayout;
  searchRow->setContentsMargins(12, 0, 12, 0);
  searchRow->addWidget(search_);

  list_ = new QListWidget(sidebar_);
  list_->setItemDelegate(new HelpTopicRowDelegate(list_));
  list_->setFrameShape(QFrame::NoFrame);
  // Lays the rows out again when the divider changes the list's width.
  list_->setResizeMode(QListView::Adjust);
  list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  QPalette listPalette = list_->palette();
  // The list fills its background with Base; giving it the Window colour makes it blend into the
  // sidebar.
  listPalette.setColor(QPalette::Base, palette().color(QPalette::Window));
  list_->setPalette(listPalette);
  connect(list_, &QListWidget::itemSelectionChanged, this, &HelpCenterView::listSelectionChanged);

  // The empty state shares the list's cell and lies over it.
  auto* listArea = new QWidget(sidebar_);
  auto* listCell = new QGridLayout(listArea);
  listCell->setContentsMargins(0, 0, 0, 0);
  listEmpty_ = new HelpEmptyStateView("magnifyingglass", localizable("No help topics found"),
                                      localizable("Try a different search term."), listArea);
  // raise() orders siblings only, so the list needs the same parent as the empty state that has to
  // cover it.
  list_->setParent(listArea);
  listCell->addWidget(list_, 0, 0);
  listCell->addWidget(listEmpty_, 0, 0);

  auto* column = new QVBoxLayout(sidebar_);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(8);
  column->addLayout(header);
  column->addLayout(searchRow);
  column->addWidget(listArea, 1);
  return sidebar_;
}

void HelpCenterView::queryChanged(const QString& text) {
  // The state goes first, since both refreshes read the query and the repaired selection from it.
  state_.setQuery(text.toStdString());
  refreshList();
  refreshDetail();
}

void HelpCenterView::listSelectionChanged() {
  // Clearing the list emits this signal too; without the guard, a rebuild would wipe the selected
  // id before its row could be selected again.
  if (refreshing_) return;
  const auto selected = list_->selectedItems();
  // With nothing selected, the detail falls back to the first matching topic.
  if (selected.isEmpty())
    state_.setSelectedTopicID(std::nullopt);
  else
    state_.setSelectedTopicID(
        selected.front()->data(HelpTopicRowDelegate::topicIDRole).toString().toStdString());
  refreshDetail();
}

void HelpCenterView::resizeSidebar(double delta) {
  state_.resizeSidebar(delta);
  // Only the widget gets the rounded width; the state keeps the fraction, so small drag steps add
  // up.
  sidebar_->setFixedWidth(qRound(state_.sidebarWidth()));
}

void HelpCenterView::refreshList() {
  refreshing_ = true;
  list_->clear();
  for (const std::string& category : state_.categories()) {
    // Passing list_ to the constructor appends the item and makes the list its owner.
    auto* header = new QListWidgetItem(toQString(category), list_);
    // Without flags a header cannot be selected, so listSelectionChanged() meets topic rows only.
    header->setFlags(Qt::NoItemFlags);
    header->setData(HelpTopicRowDelegate::isCategoryRole, true);
    // Topics of one category end up together here, even if the manual has others between them.
    for (const HelpTopic* topic : state_.filteredTopics(category)) {
      auto* row = new QListWidgetItem(toQString(topic->title), list_);
      row->setData(HelpTopicRowDelegate::summaryRole, toQString(topic->summary));
      row->setData(HelpTopicRowDelegate::symbolRole, toQString(topic->icon));
      // The id travels with the row, so a selection can be traced back to its topic without
      // relying on row numbers.
      row->setData(HelpTopicRowDelegate::topicIDRole, toQString(topic->id));
      row->setData(Qt::AccessibleTextRole, toQString(topic->title));
      if (topic->id == state_.selectedTopicID()) row->setSelected(true);
    }
  }
  // The empty state lies over the list only while nothing matches.
  const bool empty = list_->count() == 0;
  // A header exists only for a category with a matching topic, so a count of zero means that no
  // topic matches.
  listEmpty_->setVisible(empty);
  if (empty) listEmpty_->raise();
  refreshing_ = false;
}

void HelpCenterView::refreshDetail() {
  const HelpTopic* topic = state_.displayedTopic();
  // Keeps the view, and with it the reader's scroll position, while typing leaves the same topic
  // displayed.
  if (topicView_ && topic && topicView_->topic().id == topic->id) return;
  if (topicView_) {
    detailStack_->removeWidget(topicView_);
    // Removing a widget from the layout does not delete it. Deletion waits for the event loop, and
    // the pointer is reset at once so that topicView() gives null while no topic is shown.
    topicView_->deleteLater();
    topicView_ = nullptr;
  }
  if (!topic) {
    detailStack_->setCurrentWidget(detailEmpty_);
    return;
  }
  // A fresh view per topic, so each topic starts scrolled to the top.
  topicView_ = new HelpTopicView(*topic, detailStack_->parentWidget());
  detailStack_->addWidget(topicView_);
  // The stack already has a current page, so adding the view alone would not show it.
  detailStack_->setCurrentWidget(topicView_);
}

}  // namespace pictova
