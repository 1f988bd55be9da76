#pragma once

#include <QStyledItemDelegate>
#include <vector>

#include "layers/LayerListModel.h"
#include "layers/LayerRowTexts.h"

namespace pictova {

class LayerThumbnails;

// Draws a row of the layer list: thumbnail (or the kind symbol until it
// arrives), name or rename field, a caption with kind, group and mask, and
// the lock, visibility and actions buttons; selected rows get an accent
// marker, grouped rows a quiet one, hidden layers are dimmed.
class LayerRowDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  static constexpr int rowHeight = 46;

  // Where the parts of a row lie, for drawing and for clicks alike.
  struct Geometry {
    QRect row;
    QRect thumbnail;
    QRect name;
    QRect lockButton;
    QRect visibilityButton;
    QRect actionsButton;

    QRect rectOf(LayerRowPart part) const;
    // The button under the point, else the row.
    LayerRowPart partAt(const QPoint& point) const;
  };
  static Geometry geometry(const QRect& row);

  // The widths of the caption's labels (`natural`, each its symbol and text)
  // in `available`, 8 apart. When they do not all fit, every label but the
  // last (the mask relation, else the group) shrinks to its symbol, from the
  // end back; then the labels are elided, the last first.
  static std::vector<int> captionWidths(std::vector<int> natural, int available);

  LayerRowDelegate(const LayerThumbnails& thumbnails, QObject* parent = nullptr);

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;
  // The card shown under the pointer while the row's layer is dragged.
  QPixmap dragCard(const LayerRowData& row, const QFont& font, qreal devicePixelRatio) const;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  // Tooltips of the row's buttons, and of the row itself while it can be dragged.
  bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                 const QModelIndex& index) override;

  // The rename field. Return and a loss of focus commit it, Escape cancels.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;
  void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const override;

 signals:
  void renameCommitted(const QString& draft) const;

 private:
  const LayerThumbnails& thumbnails_;
};

}  // namespace pictova
