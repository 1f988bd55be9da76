#pragma once

#include <QStyledItemDelegate>

namespace pictova {

// Draws a topic row of the help sidebar: the topic's symbol, its title and,
// in a smaller secondary font, its summary, each in at most two lines.
// Category rows are drawn as small section headers.
class HelpTopicRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // Item data roles the help sidebar fills.
  enum Role { summaryRole = Qt::UserRole + 1, symbolRole, isCategoryRole, topicIDRole };

  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace pictova
