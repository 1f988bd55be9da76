/*
 * Draws a layer row and runs its rename field. geometry() is the one source of where a row's parts
 * lie: painting, tooltips and the field's placement use it here, and the list view uses it for
 * clicks, so a change to it moves them all together. The row's data comes from the model and its
 * picture from the thumbnails, both looked up at each paint. A finished rename is not written to
 * the model but emitted as renameCommitted.
 */
#include "layers/LayerRowDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "layers/LayerDragCard.h"
#include "layers/LayerListModel.h"
#include "layers/LayerThumbnailPainter.h"
#include "layers/LayerThumbnails.h"
#include "layers/SidebarPalette.h"
#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"

namespace pictova {

namespace {

constexpr int buttonSize = 28;
constexpr int horizontalInset = 12;  // the list's row inset plus the row's own

// The cast is unchecked: the index must come straight from a LayerListModel, not from a proxy over
// it.
const LayerRowData& rowData(const QModelIndex& index) {
  return static_cast<const LayerListModel*>(index.model())->row(index.row());
}

constexpr int captionSymbolWidth = 14, captionSpacing = 8;

// The caption: kind, then group, then mask relation, each a small symbol and
// text; the last of them keeps its text longest.
void drawCaption(QPainter* painter, QRect rect, const LayerRowData& row, const QFont& font,
                 const QColor& color) {
  painter->setFont(font);
  const QFontMetrics metrics(font);
  const auto labels = LayerRowTexts::caption(row);
  // Rounded up: the eliding measures the text to a fraction of a point.
  const QFontMetricsF exact(font);
  std::vector<int> natural;
  for (const auto& label : labels)
    natural.push_back(captionSymbolWidth + 1 +
                      int(std::ceil(exact.horizontalAdvance(QString::fromStdString(label.text)))));
  const std::vector<int> widths = LayerRowDelegate::captionWidths(natural, rect.width());
  for (std::size_t i = 0; i < labels.size(); ++i) {
    // Too narrow even for its symbol, the label is skipped and takes no space; at exactly 14 only
    // the symbol has room.
    if (widths[i] < captionSymbolWidth) continue;
    AppSymbol::paint(*painter, QRect(rect.left(), rect.top(), 11, rect.height()),
                      labels[i].symbol, 11, color);
    const QRect text(rect.left() + captionSymbolWidth, rect.top(),
                     widths[i] - captionSymbolWidth, rect.height());
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      metrics.elidedText(QString::fromStdString(labels[i].text), Qt::ElideRight,
                                         text.width()));
    rect.setLeft(rect.left() + widths[i] + captionSpacing);
  }
}

}  // namespace

// Takes the excess from the labels in turn. Natural widths 50, 60 and 40 with two gaps of 8 make
// 166; with 100 available, 66 must go. The second label drops to its symbol, 60 to 14, the first
// gives the remaining 20, and the result is 30, 14 and 40.
std::vector<int> LayerRowDelegate::captionWidths(std::vector<int> natural, int available) {
  int total = 0;
  for (int width : natural) total += width;
  if (!natural.empty()) total += captionSpacing * int(natural.size() - 1);
  const auto shrink = [&](std::size_t i, int keep) {
    // The inner max keeps the upper bound from going below 0 for a label already narrower than
    // keep, as std::clamp needs ordered bounds.
    const int cut = std::clamp(total - available, 0, std::max(0, natural[i] - keep));
    natural[i] -= cut;
    total -= cut;
  };
  // First every label but the last gives up its text, from the end back;
  // then the labels are elided, the last first.
  for (std::size_t i = natural.size() - std::min<std::size_t>(natural.size(), 1); i-- > 0;)
    shrink(i, captionSymbolWidth);
  // The last label gives way first here, and a label may shrink to 0, losing its symbol too.
  for (std::size_t i = natural.size(); i-- > 0;) shrink(i, 0);
  return natural;
}

// For a row at x 0 and 300 wide, the buttons start at 204, 232 and 260, the thumbnail at 12 and
// the name at 52, running 144 wide to 8 short of the lock button.
LayerRowDelegate::Geometry LayerRowDelegate::geometry(const QRect& row) {
  Geometry parts;
  parts.row = row;
  // QRect's centre rounds down for an even height, which the + 1 below makes up for: 44 high gives
  // 21, and the 32-high thumbnail sits at 6 with 6 left under it.
  const int centreY = row.center().y();
  parts.thumbnail = QRect(row.left() + horizontalInset, centreY - 16 + 1, 32, 32);
  const int controlsRight = row.right() - horizontalInset + 1;
  parts.actionsButton =
      QRect(controlsRight - buttonSize, centreY - buttonSize / 2 + 1, buttonSize, buttonSize);
  parts.visibilityButton = parts.actionsButton.translated(-buttonSize, 0);
  parts.lockButton = parts.visibilityButton.translated(-buttonSize, 0);
  const int nameLeft = parts.thumbnail.right() + 1 + 8;
  parts.name = QRect(nameLeft, row.top() + 5, parts.lockButton.left() - 8 - nameLeft, 20);
  return parts;
}

QRect LayerRowDelegate::Geometry::rectOf(LayerRowPart part) const {
  switch (part) {
    case LayerRowPart::lockButton:
      return lockButton;
    case LayerRowPart::visibilityButton:
      return visibilityButton;
    case LayerRowPart::actionsButton:
      return actionsButton;
    case LayerRowPart::row:
      break;
  }
  return row;
}

// The buttons touch but do not overlap, so their order does not matter. The thumbnail and the name
// count as the row.
LayerRowPart LayerRowDelegate::Geometry::partAt(const QPoint& point) const {
  for (LayerRowPart part :
       {LayerRowPart::lockButton, LayerRowPart::visibilityButton, LayerRowPart::actionsButton})
    if (rectOf(part).contains(point)) return part;
  return LayerRowPart::row;
}

LayerRowDelegate::LayerRowDelegate(const LayerThumbnails& thumbnails, QObject* parent)
    : QStyledItemDelegate(parent), thumbnails_(thumbnails) {}

QPixmap LayerRowDelegate::dragCard(const LayerRowData& row, const QFont& font,
                                   qreal devicePixelRatio) const {
  return LayerDragCard::draw(*row.layer, thumbnails_.thumbnail(row.layer->id), font,
                             devicePixelRatio);
}

// One height for all rows, which the list's uniform item sizes rely on.
QSize LayerRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  return {option.rect.width(), rowHeight};
}

void LayerRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
  const LayerRowData& row = rowData(index);
  const SidebarPalette& palette = SidebarPalette::shared();
  const Geometry parts = geometry(option.rect);
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);

  // List background: selection fill and the hairline along the bottom.
  if (row.isSelected) painter->fillRect(option.rect, palette.selectionFill);
  // Fills the lower half of the last line: in a row 44 high, from 43.5 to 44.
  painter->fillRect(
      QRectF(option.rect.left(), option.rect.bottom() + 0.5, option.rect.width(), 0.5),
      palette.rowDivider);

  const QRect content = option.rect.adjusted(8, 0, -8, 0);
  if ((option.state & QStyle::State_MouseOver) && !row.isSelected) {
    QPainterPath hover;
    hover.addRoundedRect(QRectF(content), 9, 9);
    painter->fillPath(hover, palette.hoverFill);
  }
  // One marker at most: on a selected layer in a group the accent bar takes the place of the
  // group's bar.
  if (row.isSelected) {
    QPainterPath marker;
    marker.addRoundedRect(QRectF(content.left(), content.top() + 8, 3, content.height() - 16), 1.5,
                          1.5);
    painter->fillPath(marker, palette.accent);
  } else if (row.groupName) {
    QPainterPath marker;
    marker.addRoundedRect(QRectF(content.left(), content.top() + 12, 2, content.height() - 24), 1,
                          1);
    QColor quiet = palette.secondaryText;
    quiet.setAlphaF(0.45f);
    painter->fillPath(marker, quiet);
  }

  // Set after the backgrounds, so a hidden layer's content and buttons fade while its selection
  // and hover fills do not.
  painter->setOpacity(row.layer->isVisible ? 1.0 : 0.62);

  paintLayerThumbnail(*painter, parts.thumbnail, *row.layer, thumbnails_.thumbnail(row.layer->id));

  // Name and caption.
  QFont nameFont = option.font;
  painter->setFont(nameFont);
  painter->setPen(palette.primaryText);
  const QString name = QFontMetrics(nameFont).elidedText(QString::fromStdString(row.layer->name),
                                                         Qt::ElideRight, parts.name.width());
  painter->drawText(parts.name, Qt::AlignLeft | Qt::AlignVCenter, name);
  QFont captionFont = option.font;
  captionFont.setPointSizeF(captionFont.pointSizeF() * 0.8);
  captionFont.setWeight(QFont::Medium);
  // drawCaption writes its text with this pen; the colour passed to it is used for the symbols
  // only.
  painter->setPen(palette.secondaryText);
  drawCaption(painter, QRect(parts.name.left(), parts.name.bottom() + 3, parts.name.width(), 14),
              row, captionFont, palette.secondaryText);

  // Controls.
  AppSymbol::paint(*painter, parts.lockButton, row.layer->isLocked ? "lock.fill" : "lock.open", 16,
                   row.layer->isLocked ? palette.primaryText : palette.secondaryText);
  AppSymbol::paint(*painter, parts.visibilityButton, row.layer->isVisible ? "eye" : "eye.slash", 16,
                   row.layer->isVisible ? palette.secondaryText : palette.primaryText);
  AppSymbol::paint(*painter, parts.actionsButton, "ellipsis", 16, palette.secondaryText);
  painter->restore();
}

bool LayerRowDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view,
                                 const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (event->type() != QEvent::ToolTip || !index.isValid())
    return QStyledItemDelegate::helpEvent(event, view, option, index);
  const std::string tip = LayerRowTexts::tooltip(
      rowData(index), geometry(option.rect).partAt(event->pos()), view->dragEnabled());
  // Hidden outright, or the tip of the part just left could stay up.
  if (tip.empty()) {
    QToolTip::hideText();
    return true;
  }
  QToolTip::showText(event->globalPos(), QString::fromStdString(tip), view);
  return true;
}

QWidget* LayerRowDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                        const QModelIndex&) const {
  auto* field = new QLineEdit(parent);
  field->setPlaceholderText(QString::fromStdString(localizedText("Layer Name")));
  field->setFrame(false);
  return field;
}

void LayerRowDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* field = static_cast<QLineEdit*>(editor);
  if (field->isModified()) return;  // keep what the user typed across repaints
  // setText clears the modified flag, so until the user types, fresh model data keeps replacing
  // the text and selecting it all.
  field->setText(index.data(Qt::EditRole).toString());
  field->selectAll();
}

// Emits the text as typed, even when empty or unchanged; trimming and refusing are up to the
// receiver.
void LayerRowDelegate::setModelData(QWidget* editor, QAbstractItemModel*,
                                    const QModelIndex&) const {
  emit renameCommitted(static_cast<QLineEdit*>(editor)->text());
}

void LayerRowDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                            const QModelIndex&) const {
  // Reaches 3 to the left and 2 above and below the name: a name 20 high gets a field 24 high.
  editor->setGeometry(geometry(option.rect).name.adjusted(-3, -2, 0, 2));
}

}  // namespace pictova
