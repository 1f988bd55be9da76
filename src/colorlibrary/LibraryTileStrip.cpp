/*
 * Shows library items as a scrolling row of painted buttons that ends with an add tile. Each
 * showTiles call discards the old buttons and builds new ones from the given Tile values, so a
 * changed selection or picture needs another call. The buttons carry the callbacks themselves: a
 * click runs `picked`, the context menu runs `deleted`. The layout is the only record of the
 * tiles, and tiles() reads them back from it.
 */
#include "colorlibrary/LibraryTileStrip.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>

#include "gradients/DesignerStyle.h"
#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"
#include "ui/UIText.h"

namespace pictova {
namespace {

// One tile, painted entirely by hand. A tile without a picture is drawn as the add tile, and one
// without a `deleted` callback has no context menu.
class TileButton : public QAbstractButton {
 public:
  TileButton(LibraryTileStrip::Tile tile, QSize size, double cornerRadius, QWidget* parent)
      : QAbstractButton(parent), tile_(std::move(tile)), cornerRadius_(cornerRadius) {
    setFixedSize(size);
    setCursor(Qt::PointingHandCursor);
    setToolTip(tile_.help);
    setAccessibleName(tile_.help);
    connect(this, &QAbstractButton::clicked, this, [this] {
      if (tile_.picked) tile_.picked();
    });
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    QPainterPath shape;
    // The inset of 1 leaves room for the selection outline: its pen is 2 wide and centred on this
    // path, so it reaches exactly to the widget's edge.
    shape.addRoundedRect(area.adjusted(1, 1, -1, -1), cornerRadius_, cornerRadius_);
    if (tile_.picture) {
      tile_.picture(painter, area.adjusted(1, 1, -1, -1));
    } else {
      painter.fillPath(shape, QColor::fromRgbF(1, 1, 1, 0.045f));
      painter.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.16f), 1));
      painter.drawPath(shape);
      const QPixmap plus =
          AppSymbol::pixmap("plus", 12, QColor::fromRgbF(1, 1, 1, 0.45f), devicePixelRatioF());
      // Centres the 12-wide plus: in a tile 60 wide it starts at (60 - 12) / 2 = 24.
      painter.drawPixmap(QPointF((width() - 12) / 2.0, (height() - 12) / 2.0), plus);
    }
    // Drawn last so that the outline lies over the picture. The brush is cleared because the
    // picture callback used the same painter and may have left one set, which would fill the
    // shape.
    if (tile_.selected) {
      painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
      painter.setBrush(Qt::NoBrush);
      painter.drawPath(shape);
    }
  }
  void contextMenuEvent(QContextMenuEvent* event) override {
    if (!tile_.deleted) return;
    QMenu menu(this);
    // The action holds its own copy of the callback, so running it does not depend on tile_.
    menu.addAction(uiText(localizable("Delete")), this,
                   [deleted = tile_.deleted] { deleted(); });
    menu.exec(event->globalPos());
  }

 private:
  LibraryTileStrip::Tile tile_;
  double cornerRadius_;
};

}  // namespace

LibraryTileStrip::LibraryTileStrip(QWidget* parent)
    : QScrollArea(parent), content_(new QWidget), row_(new QHBoxLayout(content_)) {
  setFrameShape(QFrame::NoFrame);
  // The content grows with the viewport, and the trailing stretch then keeps a few tiles at the
  // left; a row wider than the viewport scrolls.
  setWidgetResizable(true);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
  content_->setAutoFillBackground(false);
  row_->setContentsMargins(18, 2, 18, 16);
  row_->setSpacing(8);
  row_->addStretch();
  // The scroll area takes ownership of content_, which was created without a parent.
  setWidget(content_);
  viewport()->setAutoFillBackground(false);
}

void LibraryTileStrip::showTiles(std::vector<Tile> tiles, QSize tileSize, double cornerRadius,
                                 const QString& addHelp, std::function<void()> add) {
  // Old tiles go later: this may run inside one of their clicks.
  for (auto* tile : this->tiles()) {
    // Taken out of the layout now, not at deletion, so that the new tiles count from index 0 and
    // tiles() no longer returns the old ones.
    row_->removeWidget(tile);
    tile->hide();
    tile->deleteLater();
  }
  // Inserting by index keeps the constructor's stretch behind the tiles: three items take 0 to 2,
  // the add tile 3, the stretch 4.
  int index = 0;
  for (auto& tile : tiles)
    row_->insertWidget(index++, new TileButton(std::move(tile), tileSize, cornerRadius, content_));
  Tile addTile;
  addTile.help = addHelp;
  addTile.picked = std::move(add);
  row_->insertWidget(index, new TileButton(std::move(addTile), tileSize, cornerRadius, content_));
  // 18 is the layout's top and bottom margins, 2 + 16; a tile 40 high gives a strip of 40 + 18 +
  // 14 = 72.
  setFixedHeight(tileSize.height() + 18 + 14);
}

std::vector<QAbstractButton*> LibraryTileStrip::tiles() const {
  std::vector<QAbstractButton*> out;
  // The stretch has no widget, so the cast yields null for it and it is skipped.
  for (int i = 0; i < row_->count(); ++i)
    if (auto* button = qobject_cast<QAbstractButton*>(row_->itemAt(i)->widget()))
      out.push_back(button);
  return out;
}

}  // namespace pictova
