/*
 * Paints and measures one row of the font list. The style draws the background panel first, then
 * the sample, the optional checkmark and the two text lines go on top, with the checkmark placed
 * before the text because it narrows the room left for it. paint() and sizeHint() share the layout
 * constants and captionFont(), so a change to the line arrangement has to be made in both.
 */
#include "inspector/FontRowDelegate.h"

#include <QApplication>
#include <QPainter>

#include "inspector/FontListModel.h"
#include "model/LocalizedText.h"
#include "ui/AppSymbol.h"

namespace pictova {
namespace {

constexpr int sampleWidth = 42;
constexpr int spacing = 12;
constexpr int lineSpacing = 2;
constexpr int verticalPadding = 6;
constexpr int horizontalPadding = 8;
constexpr int checkmarkSize = 14;
constexpr int sampleHeight = 28;

// Scales the given font to 85 percent, so 10 points become 8.5.
QFont captionFont(QFont font) {
  font.setPointSizeF(font.pointSizeF() * 0.85);
  return font;
}

}  // namespace

void FontRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  QStyleOptionViewItem panel = option;
  initStyleOption(&panel, index);
  panel.text.clear();
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawPrimitive(QStyle::PE_PanelItemViewItem, &panel, painter, widget);

  const bool selected = option.state & QStyle::State_Selected;
  const QPalette::ColorGroup group =
      option.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  const QColor primary =
      option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
  QColor secondary = primary;
  secondary.setAlphaF(0.6);

  QRect row = option.rect.adjusted(horizontalPadding, 0, -horizontalPadding, 0);
  // The painter is shared with the rest of the view, so the pen and font set below are undone by
  // restore().
  painter->save();
  painter->setPen(primary);
  painter->setFont(index.data(FontListModel::SampleFontRole).value<QFont>());
  painter->drawText(QRect(row.left(), row.top(), sampleWidth, row.height()), Qt::AlignCenter,
                    QString::fromStdString(localizedText("Aa")));

  // QRect::right() is the last pixel inside, hence the + 1 below. In a row 390 wide starting at 0,
  // right is 381, the mark covers 368 to 381 and the text must end by 356. With left at 62, the
  // text width is 294, against 319 without a mark.
  int right = row.right();
  if (index.data(FontListModel::IsCurrentRole).toBool()) {
    const QColor accent = selected ? primary : option.palette.color(group, QPalette::Highlight);
    const QRect mark(right - checkmarkSize + 1, row.center().y() - checkmarkSize / 2, checkmarkSize,
                     checkmarkSize);
    AppSymbol::icon("checkmark", accent).paint(painter, mark);
    right = mark.left() - spacing;
  }

  const int left = row.left() + sampleWidth + spacing;
  const QFont nameFont = option.font;
  const QFont faceFont = captionFont(option.font);
  const QFontMetrics nameMetrics(nameFont);
  const QFontMetrics faceMetrics(faceFont);
  const int textHeight = nameMetrics.height() + lineSpacing + faceMetrics.height();
  // Centres both lines as one block: lines of 16 and 14 with the gap of 2 make 32, so a row 44
  // high leaves 6 above them.
  const int top = row.top() + (row.height() - textHeight) / 2;
  const int width = right - left;
  painter->setFont(nameFont);
  painter->drawText(QRect(left, top, width, nameMetrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                    nameMetrics.elidedText(index.data().toString(), Qt::ElideRight, width));
  painter->setFont(faceFont);
  painter->setPen(secondary);
  painter->drawText(
      QRect(left, top + nameMetrics.height() + lineSpacing, width, faceMetrics.height()),
      Qt::AlignLeft | Qt::AlignVCenter,
      faceMetrics.elidedText(index.data(FontListModel::FaceRole).toString(), Qt::ElideRight,
                             width));
  painter->restore();
}

QSize FontRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
  // Every row is as high as the two name lines, whatever the face's own
  // line height: the list keeps one row height.
  const int text = QFontMetrics(option.font).height() + lineSpacing +
                   QFontMetrics(captionFont(option.font)).height();
  // The sample height is a lower limit for small interface fonts. Lines of 16 and 14 give 32,
  // which exceeds 28, so the row is 32 + 12 = 44 high.
  return {sampleWidth + 2 * horizontalPadding, std::max(sampleHeight, text) + 2 * verticalPadding};
}

}  // namespace pictova
