#pragma once

#include <QListView>
#include <functional>
#include <optional>
#include <vector>

#include "layers/DroppedFiles.h"
#include "layers/LayerReorder.h"
#include "layers/LayerRowTexts.h"

class QDrag;
class QMimeData;

namespace pictova {

class LayerListModel;

// The layer list of the sidebar: clicks on rows and their buttons, the rename
// field's end, row drags for reordering and file drops on rows. What each of
// these does is up to the sidebar, through the hooks.
class LayerListView : public QListView {
  Q_OBJECT

 public:
  struct Hooks {
    std::function<void(const Uuid&, Qt::KeyboardModifiers)> rowClicked;
    std::function<void(const Uuid&)> toggleLock;
    std::function<void(const Uuid&)> toggleVisibility;
    std::function<void(const Uuid&, const QPoint& globalPosition)> showActions;
    // Whether rows can be dragged and take file drops (the whole stack is listed).
    std::function<bool()> isUnfiltered;
    // Moves the dragged layer; false when the order did not change.
    std::function<bool(const Uuid& dragged, const Uuid& target, bool dropAfter)> reorder;
    // Files dropped on a row (with the row-relative y) or, without a row, on the list.
    std::function<bool(std::vector<DroppedFile>, std::optional<Uuid> row, double y)> dropFiles;
    // Whether a file drag is over the list, and over which row.
    std::function<void(bool isOverList)> fileDragTargeted;
    std::function<void()> renameEnded;
  };

  LayerListView(QString windowID, Hooks hooks, QWidget* parent = nullptr);

  LayerListModel* layerModel() const;
  // Repaints the layer's row when it is on screen (its thumbnail arrived);
  // a row off screen is drawn as it is when it scrolls in.
  void repaintRow(const Uuid& layerID);

  // What a click on that part of the layer's row does (assistive technology
  // presses the parts through this too).
  void activateRowPart(const Uuid& layerID, LayerRowPart part,
                       Qt::KeyboardModifiers modifiers = Qt::NoModifier);

  // Starts a row drag: records the dragged layer and returns what the drag
  // carries. endLayerDrag clears the drag state, whatever the drag's outcome.
  QMimeData* beginLayerDrag(const Uuid& layerID);
  void endLayerDrag();
  // The drag of a row pressed at that point of the viewport, not yet run:
  // its data (beginLayerDrag) and the layer's card under the pointer.
  QDrag* makeRowDrag(const Uuid& layerID, const QPoint& pressPosition);

  const std::optional<Uuid>& draggedLayerID() const { return draggedLayerID_; }
  const std::optional<LayerDropIndicator>& dropIndicator() const { return dropIndicator_; }
  const std::optional<Uuid>& fileDropTargetID() const { return fileDropTargetID_; }

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                   const QList<int>& roles = QList<int>()) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  struct Target {
    Uuid layerID;
    double y = 0;  // row-relative, downward from the row's top
  };
  std::optional<Target> rowAt(const QPointF& position) const;
  // The dragged layer when the drag is this window's own row drag in progress.
  std::optional<Uuid> ownRowDrag(const QMimeData* data) const;
  bool updateDrag(QDropEvent* event);
  void clearDropTargets();
  void startRowDrag(const Uuid& layerID);

  QString windowID_;
  Hooks hooks_;
  std::optional<Uuid> draggedLayerID_;
  std::optional<LayerDropIndicator> dropIndicator_;
  std::optional<Uuid> fileDropTargetID_;
  std::optional<Uuid> pressedLayerID_;
  QPoint pressPosition_;
};

}  // namespace pictova
