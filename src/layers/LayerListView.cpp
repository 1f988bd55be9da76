/*
 * Shows the layer rows and turns mouse, drag and drop events into hook calls, changing no layer
 * itself. A left press acts at once on the part it hits; on the row body it also arms a drag,
 * which a long enough move starts. draggedLayerID_ then marks the drag as this view's own until a
 * drop or endLayerDrag clears it. During a drag, updateDrag sets at most one of the reorder
 * indicator and the file target, and paintEvent draws it over the rows. Hooks are called
 * unchecked, so all of them must be set.
 */
#include "layers/LayerListView.h"

#include <QApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "layers/LayerDragPayload.h"
#include "layers/LayerListAccessibility.h"
#include "layers/LayerListModel.h"
#include "layers/LayerRowDelegate.h"
#include "layers/SidebarPalette.h"
#include "model/LocalizedText.h"

namespace pictova {

namespace {

// The insertion line over a row edge: a dot, a line and "Drop here".
void drawInsertionLine(QPainter& painter, const QRect& row, int y) {
  const SidebarPalette& palette = SidebarPalette::shared();
  const QRect line(row.left() + 5, y - 6, row.width() - 10, 12);
  painter.setPen(Qt::NoPen);
  painter.setBrush(palette.accent);
  painter.drawEllipse(QPointF(line.left() + 3.5, line.center().y() + 0.5), 3.5, 3.5);
  QFont font = painter.font();
  font.setPointSizeF(font.pointSizeF() * 0.75);
  font.setWeight(QFont::DemiBold);
  const QString text = QString::fromStdString(localizedText("Drop here"));
  const int textWidth = QFontMetrics(font).horizontalAdvance(text);
  // The bar stops 5 short of the label, whose width is measured in the small font first: a
  // 190-wide line with a 50-wide label leaves 190 - 12 - 50 - 5 = 123.
  painter.drawRoundedRect(
      QRectF(line.left() + 12, line.center().y(), line.width() - 12 - textWidth - 5, 2), 1, 1);
  painter.setFont(font);
  painter.setPen(palette.accent);
  painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter, text);
}

}  // namespace

LayerListView::LayerListView(QString windowID, Hooks hooks, QWidget* parent)
    : QListView(parent), windowID_(std::move(windowID)), hooks_(std::move(hooks)) {
  // Owned by this view through its parent. layerModel() casts without a check, so no other kind of
  // model may be set.
  setModel(new LayerListModel(this));
  setSelectionMode(QAbstractItemView::NoSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setUniformItemSizes(true);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFrameShape(QFrame::NoFrame);
  setMouseTracking(true);
  viewport()->setAttribute(Qt::WA_Hover);
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  // paintEvent draws the drop marks instead.
  setDropIndicatorShown(false);
  installLayerListAccessibility();
}

LayerListModel* LayerListView::layerModel() const { return static_cast<LayerListModel*>(model()); }

void LayerListView::repaintRow(const Uuid& layerID) {
  const auto row = layerModel()->rowOf(layerID);
  if (!row) return;
  const QRect rect = visualRect(layerModel()->index(*row));
  if (viewport()->rect().intersects(rect)) viewport()->update(rect);
}

// The y keeps the pointer's fraction, since the drop thresholds are compared with it: a pointer at
// 130.5 over a row whose top is 100 gives 30.5.
std::optional<LayerListView::Target> LayerListView::rowAt(const QPointF& position) const {
  const QModelIndex index = indexAt(position.toPoint());
  if (!index.isValid()) return std::nullopt;
  return Target{layerModel()->row(index.row()).layer->id, position.y() - visualRect(index).top()};
}

// The base class is not called, so its own press handling stays out. Forgetting the last press
// first means a right click or a press below the rows cannot lead to a drag.
void LayerListView::mousePressEvent(QMouseEvent* event) {
  setFocus(Qt::MouseFocusReason);
  pressedLayerID_.reset();
  const QModelIndex index = indexAt(event->position().toPoint());
  if (!index.isValid() || event->button() != Qt::LeftButton) return;
  const Uuid id = layerModel()->row(index.row()).layer->id;
  const QPoint at = event->position().toPoint();
  const LayerRowPart part = LayerRowDelegate::geometry(visualRect(index)).partAt(at);
  if (part == LayerRowPart::row) {
    pressedLayerID_ = id;
    pressPosition_ = at;
  }
  activateRowPart(id, part, event->modifiers());
}

void LayerListView::activateRowPart(const Uuid& layerID, LayerRowPart part,
                                    Qt::KeyboardModifiers modifiers) {
  switch (part) {
    case LayerRowPart::lockButton:
      hooks_.toggleLock(layerID);
      break;
    case LayerRowPart::visibilityButton:
      hooks_.toggleVisibility(layerID);
      break;
    case LayerRowPart::actionsButton: {
      QPoint at = mapToGlobal(rect().center());
      // Without a listed row the position falls back to the view's centre. The scroll must come
      // before visualRect, or a row off screen would give a point outside the viewport.
      if (const auto row = layerModel()->rowOf(layerID)) {
        const QModelIndex index = layerModel()->index(*row);
        scrollTo(index);
        at = viewport()->mapToGlobal(
            LayerRowDelegate::geometry(visualRect(index)).actionsButton.bottomLeft());
      }
      hooks_.showActions(layerID, at);
      break;
    }
    case LayerRowPart::row:
      hooks_.rowClicked(layerID, modifiers);
      break;
  }
}

// Travel is counted as horizontal plus vertical: with a start distance of 10, 6 across and 4 down
// is enough. In a filtered list a move with the left button held does nothing.
void LayerListView::mouseMoveEvent(QMouseEvent* event) {
  const bool dragging = (event->buttons() & Qt::LeftButton) && pressedLayerID_ &&
                        (event->position().toPoint() - pressPosition_).manhattanLength() >=
                            QApplication::startDragDistance();
  if (dragging && hooks_.isUnfiltered()) {
    const Uuid id = *pressedLayerID_;
    // Cleared before the drag runs, so later moves of the same press cannot start a second one.
    pressedLayerID_.reset();
    startRowDrag(id);
    return;
  }
  // Hover only: the view's own press-and-drag selection is not used.
  if (!(event->buttons() & Qt::LeftButton)) QListView::mouseMoveEvent(event);
}

void LayerListView::mouseReleaseEvent(QMouseEvent*) { pressedLayerID_.reset(); }

// Qt sends the second press of a double click as this event; treating it as a press lets two quick
// clicks on the lock toggle it twice.
void LayerListView::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

// draggedLayerID_ must be set before the first drag event arrives, as ownRowDrag compares the
// payload with it. makeRowDrag gives the returned data to the QDrag, which then owns it.
QMimeData* LayerListView::beginLayerDrag(const Uuid& layerID) {
  draggedLayerID_ = layerID;
  dropIndicator_.reset();
  return LayerDragPayload{windowID_, layerID}.mimeData();
}

void LayerListView::endLayerDrag() {
  draggedLayerID_.reset();
  clearDropTargets();
}

QDrag* LayerListView::makeRowDrag(const Uuid& layerID, const QPoint& pressPosition) {
  auto* drag = new QDrag(this);
  drag->setMimeData(beginLayerDrag(layerID));
  const auto row = layerModel()->rowOf(layerID);
  const auto* delegate = qobject_cast<const LayerRowDelegate*>(itemDelegate());
  if (row && delegate) {
    const QPixmap card = delegate->dragCard(layerModel()->row(*row), font(), devicePixelRatioF());
    drag->setPixmap(card);
    // The card hangs from the pointer where it took hold of the row.
    const QPoint grip = pressPosition - visualRect(layerModel()->index(*row)).topLeft();
    // In logical units like the grip: a card 400 pixels wide at ratio 2 counts as 200. A row
    // gripped at x 250 then gets hot spot 199, the card's last column.
    const QSize size = card.deviceIndependentSize().toSize();
    drag->setHotSpot(QPoint(std::clamp(grip.x(), 0, size.width() - 1),
                            std::clamp(grip.y(), 0, size.height() - 1)));
  }
  return drag;
}

void LayerListView::startRowDrag(const Uuid& layerID) {
  QDrag* drag = makeRowDrag(layerID, pressPosition_);
  // Returns when the drag is over; this view's drag and drop handlers run during the call and need
  // draggedLayerID_ until then.
  drag->exec(Qt::MoveAction);
  // Released over a row, elsewhere, or cancelled: the drag is over either way,
  // so a later drop of anything cannot be taken for this layer.
  endLayerDrag();
}

std::optional<Uuid> LayerListView::ownRowDrag(const QMimeData* data) const {
  if (!hooks_.isUnfiltered()) return std::nullopt;
  const auto payload = LayerDragPayload::read(data, windowID_);
  // An empty draggedLayerID_ equals no payload, so once the drag is over its data is no longer
  // taken as a row.
  if (!payload || payload->layerID != draggedLayerID_) return std::nullopt;
  return payload->layerID;
}

void LayerListView::clearDropTargets() {
  dropIndicator_.reset();
  fileDropTargetID_.reset();
  viewport()->update();
}

// Follows a drag over the list; true when the list takes it where it is.
bool LayerListView::updateDrag(QDropEvent* event) {
  const auto row = rowAt(event->position());
  const QMimeData* data = event->mimeData();
  if (const auto dragged = ownRowDrag(data)) {
    fileDropTargetID_.reset();
    // None over empty space and over the dragged row itself, so neither takes the drop.
    dropIndicator_ = row ? pictova::dropIndicator(dragged, row->layerID, row->y) : std::nullopt;
    viewport()->update();
    return dropIndicator_.has_value();
  }
  dropIndicator_.reset();
  if (data->hasUrls() && !droppedFiles(data->urls()).empty()) {
    // In a filtered list files are still taken, but for the list as a whole, with no row marked.
    fileDropTargetID_ = row && hooks_.isUnfiltered() ? std::optional(row->layerID) : std::nullopt;
    hooks_.fileDragTargeted(true);
    viewport()->update();
    return true;
  }
  fileDropTargetID_.reset();
  viewport()->update();
  return false;
}

void LayerListView::dragEnterEvent(QDragEnterEvent* event) {
  // Entering is accepted for any drag we might take somewhere in the list;
  // each move then says whether the spot under the pointer takes it.
  const QMimeData* data = event->mimeData();
  if (ownRowDrag(data) || (data->hasUrls() && !droppedFiles(data->urls()).empty())) {
    updateDrag(event);
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

void LayerListView::dragMoveEvent(QDragMoveEvent* event) {
  if (updateDrag(event)) {
    // Files are copied, whatever action the source proposed; a row moves.
    event->setDropAction(ownRowDrag(event->mimeData()) ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

// draggedLayerID_ stays, so a row drag that comes back over the list is still recognised.
void LayerListView::dragLeaveEvent(QDragLeaveEvent*) {
  clearDropTargets();
  hooks_.fileDragTargeted(false);
}

void LayerListView::dropEvent(QDropEvent* event) {
  const auto row = rowAt(event->position());
  const QMimeData* data = event->mimeData();
  bool handled = false;
  const auto dragged = ownRowDrag(data);
  if (dragged) {
    if (row && acceptsDrop(dragged, row->layerID)) {
      // The side last shown wins, so the layer lands where the line was; without a mark for this
      // row the threshold decides, and y = 30 means below.
      const bool dropAfter = dropIndicator_ && dropIndicator_->targetID == row->layerID
                                 ? dropIndicator_->dropAfter
                                 : row->y >= reorderDropThreshold;
      handled = hooks_.reorder(*dragged, row->layerID, dropAfter);
    }
  } else if (data->hasUrls()) {
    auto files = droppedFiles(data->urls());
    if (!files.empty()) {
      const bool onRow = row && hooks_.isUnfiltered();
      handled = hooks_.dropFiles(
          std::move(files), onRow ? std::optional(row->layerID) : std::nullopt, onRow ? row->y : 0);
    }
  }
  // A drop ends whatever drag was recorded, taken or not.
  draggedLayerID_.reset();
  clearDropTargets();
  hooks_.fileDragTargeted(false);
  if (handled) {
    // dragged is a copy, so it still tells the kind of drop after the state was cleared.
    event->setDropAction(dragged ? Qt::MoveAction : Qt::CopyAction);
    event->accept();
  } else {
    event->ignore();
  }
}

void LayerListView::paintEvent(QPaintEvent* event) {
  QListView::paintEvent(event);
  const std::optional<Uuid> highlighted =
      dropIndicator_ ? std::optional(dropIndicator_->targetID) : fileDropTargetID_;
  if (!highlighted) return;
  const auto row = layerModel()->rowOf(*highlighted);
  if (!row) return;
  const QRect rect = visualRect(layerModel()->index(*row));
  QPainter painter(viewport());
  painter.setRenderHint(QPainter::Antialiasing);
  QColor fill = SidebarPalette::shared().accent;
  fill.setAlphaF(0.09f);
  QPainterPath highlight;
  highlight.addRoundedRect(QRectF(rect.adjusted(8, 0, -8, 0)), 9, 9);
  painter.fillPath(highlight, fill);
  if (dropIndicator_)
    drawInsertionLine(painter, rect.adjusted(8, 0, -8, 0),
                      dropIndicator_->dropAfter ? rect.bottom() + 2 : rect.top() - 2);
}

// QListView's own handling repaints the whole viewport for any change; the
// rows keep one height, so the item view's repaints of the changed rows (and
// its care of an open editor) are all a change needs.
void LayerListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                                const QList<int>& roles) {
  QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
}

// Reached for a committed as well as a cancelled rename, so renameEnded must not be read as a
// commit. The base class handles the field first.
void LayerListView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  QListView::closeEditor(editor, hint);
  hooks_.renameEnded();
}

}  // namespace pictova
