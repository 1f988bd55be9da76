/*
 * Shows library items as list rows with a custom widget each, and reports clicks and delete
 * requests through callbacks; the list never changes the items itself. showRows() is the one way
 * in: it rebuilds the rows when the ids differ, fills in their content and sets the selection.
 * ids_ mirrors the rows by position, which lets a row number be turned back into an item id.
 * showing_ separates selection changes made by showRows() from those made by the user.
 */
#include "colorlibrary/LibraryList.h"

#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

#include "gradients/DesignerStyle.h"
#include "model/LocalizedText.h"
#include "ui/UIText.h"

namespace pictova {
namespace {

class RowPicture : public QWidget {
 public:
  RowPicture(QSize size, QWidget* parent) : QWidget(parent) { setFixedSize(size); }
  void setPicture(LibraryItemPainter picture) {
    picture_ = std::move(picture);
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    // Nothing is drawn until a picture has been set; calling an empty std::function would throw.
    if (!picture_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    picture_(painter, QRectF(rect()));
  }

 private:
  LibraryItemPainter picture_;
};

class RowWidget : public QWidget {
 public:
  RowWidget(QSize pictureSize, bool monospacedCaption, QWidget* parent)
      : QWidget(parent), picture_(new RowPicture(pictureSize, this)) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(8, 3, 8, 3);
    row->setSpacing(10);
    row->addWidget(picture_);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    title_ = designerLabel({}, DesignerTextStyle::body, false, this);
    title_->setTextFormat(Qt::PlainText);
    // One line: a long name is cut at the row's edge rather than widening it.
    title_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    caption_ = designerLabel({}, DesignerTextStyle::caption, true, this);
    caption_->setTextFormat(Qt::PlainText);
    if (monospacedCaption) {
      QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
      mono.setPointSizeF(caption_->font().pointSizeF());
      caption_->setFont(mono);
    }
    texts->addWidget(title_);
    texts->addWidget(caption_);
    row->addLayout(texts, 1);
    // Lets mouse events pass through to the list below, which needs them for selecting, hovering
    // and the context menu.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }
  void show(const LibraryList::Row& content) {
    title_->setText(content.title);
    title_->setToolTip(content.title);
    caption_->setText(content.caption);
    picture_->setPicture(content.picture);
  }

 private:
  RowPicture* picture_;
  QLabel* title_;
  QLabel* caption_;
};

}  // namespace

LibraryList::LibraryList(QSize pictureSize, bool monospacedCaption, QWidget* parent)
    : QListWidget(parent), pictureSize_(pictureSize), monospacedCaption_(monospacedCaption) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setSpacing(1);
  setStyleSheet(
      QStringLiteral("QListWidget { background: transparent; padding: 6px; outline: none; }"
                     " QListWidget::item { border-radius: 6px; }"
                     " QListWidget::item:selected { background: rgba(10,132,255,0.55); }"
                     " QListWidget::item:hover:!selected { background: rgba(255,255,255,0.06); }"));
  // Reports a new current row, whether it came from the mouse or the arrow keys. Changes made
  // inside showRows() are held back, as they would otherwise set the model's selection again while
  // it is being shown.
  connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
    if (showing_) return;
    if (const auto id = idAt(row)) picked(*id);
  });
}

void LibraryList::showRows(const std::vector<Row>& rows, const std::optional<Uuid>& selection) {
  showing_ = true;
  std::vector<Uuid> ids;
  ids.reserve(rows.size());
  for (const auto& row : rows) ids.push_back(row.id);
  // The order counts as well: going from A, B to B, A rebuilds the rows. A mere rename or
  // recolouring keeps the widgets.
  if (ids != ids_) {
    clear();
    for (std::size_t i = 0; i < rows.size(); ++i) {
      auto* item = new QListWidgetItem(this);
      auto* widget = new RowWidget(pictureSize_, monospacedCaption_, this);
      // The height follows from the picture: 28 gives rows of 40, 30 gives 42. The width of 0
      // keeps the items from asking for more room than the list has.
      item->setSizeHint(QSize(0, pictureSize_.height() + 12));
      setItemWidget(item, widget);
    }
    ids_ = std::move(ids);
  }
  int selectedRow = -1;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    auto* item = this->item(static_cast<int>(i));
    item->setData(Qt::AccessibleTextRole, rows[i].title);
    // The cast holds because showRows() is where item widgets are set, and it sets a RowWidget for
    // each row.
    static_cast<RowWidget*>(itemWidget(item))->show(rows[i]);
    if (selection && rows[i].id == *selection) selectedRow = static_cast<int>(i);
  }
  if (currentRow() != selectedRow) setCurrentRow(selectedRow);
  // Qt keeps the current item and the selection apart, so the highlight is cleared explicitly when
  // nothing is selected.
  if (selectedRow < 0) clearSelection();
  showing_ = false;
}

// Returns nothing for a row outside the list, including the -1 that Qt uses for "no row".
std::optional<Uuid> LibraryList::idAt(int row) const {
  if (row < 0 || row >= static_cast<int>(ids_.size())) return std::nullopt;
  return ids_[static_cast<std::size_t>(row)];
}

QWidget* LibraryList::rowWidget(int row) const { return itemWidget(item(row)); }

void LibraryList::keyPressEvent(QKeyEvent* event) {
  // Backspace counts too, since the key marked "delete" on Mac keyboards sends it. The base class
  // doesn't see either key.
  if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
    deleteSelectedRequested();
    return;
  }
  QListWidget::keyPressEvent(event);
}

void LibraryList::contextMenuEvent(QContextMenuEvent* event) {
  // A click on the empty space below the rows gives an invalid index with row -1, and so no menu.
  const auto id = idAt(indexAt(event->pos()).row());
  if (!id) return;
  // exec() blocks until the menu closes, so the menu can live on the stack. The action holds a
  // copy of the id and still names the same item if the rows are rebuilt meanwhile.
  QMenu menu(this);
  menu.addAction(uiText(localizable("Delete")), this,
                 [this, id = *id] { deleteRequested(id); });
  menu.exec(event->globalPos());
}

}  // namespace pictova
