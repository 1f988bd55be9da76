#pragma once

#include <QStyledItemDelegate>

namespace pictova {

// Draws a row of the font picker's list: "Aa" in the row's own face, the
// family with the face below it in a smaller dimmed line, and a checkmark on
// the bound font's row.
class FontRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace pictova
