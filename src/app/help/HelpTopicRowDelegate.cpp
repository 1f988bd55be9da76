/*
 * Measures and draws the rows of an item view from their model data. Measuring and drawing share
 * one text routine and one width: sizeHint runs layOutLines without a painter to learn the height,
 * and paint runs it again with one, so the drawn lines break where the measured ones did. A change
 * to fonts, gaps or padding in one of the two methods has to be made in the other as well.
 * Category rows skip this and take a short branch of their own.
 */
#include "app/help/HelpTopicRowDelegate.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QTextLayout>

#include "app/help/HelpAppearance.h"
#include "ui/AppSymbol.h"

namespace pictova {

namespace {

constexpr int symbolSize = 18;
constexpr int padding = 7;
constexpr int symbolGap = 9;
constexpr int lineGap = 2;
constexpr int maximumLines = 2;

QFont summaryFont(const QFont& base) {
  QFont font = base;
  font.setPointSizeF(base.pointSizeF() * 0.85);
  return font;
}

// Lays the text out in at most two lines of `width`, eliding the last one,
// and draws it when a painter is given. Returns the height used.
int layOutLines(QPainter* painter, const QString& text, const QFont& font, QPointF origin,
                int width) {
  // The painter's font is not set here: a caller that draws must first give it this same `font`,
  // or the glyphs will not match the measured widths.
  const QFontMetricsF metrics(font);
  QTextLayout layout(text, font);
  layout.beginLayout();
  qreal y = 0;
  int lines = 0;
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(width);
    // Only the second line can be elided, and only if characters remain after it; a text that ends
    // on it is drawn below like a first line.
    if (lines == maximumLines - 1 && line.textStart() + line.textLength() < text.size()) {
      // The last allowed line: elide what does not fit.
      const QString rest = metrics.elidedText(text.mid(line.textStart()), Qt::ElideRight, width);
      // drawText takes the baseline, hence the ascent added to the line's top.
      if (painter) painter->drawText(QPointF(origin.x(), origin.y() + y + metrics.ascent()), rest);
      y += metrics.height();
      ++lines;
      break;
    }
    if (painter)
      painter->drawText(QPointF(origin.x(), origin.y() + y + metrics.ascent()),
                        text.mid(line.textStart(), line.textLength()).trimmed());
    y += metrics.height();
    if (++lines == maximumLines) break;
  }
  layout.endLayout();
  return qCeil(y);
}

int textWidth(const QStyleOptionViewItem& option) {
  const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
  // When a size hint is asked for, option.rect need not hold the row's real width, so the viewport
  // is measured instead, for both passes.
  const int rowWidth = view ? view->viewport()->width() : option.rect.width();
  // A 260-pixel viewport leaves 260 - 14 - 18 - 9 = 219 for text; the floor of 40 keeps a very
  // narrow one from giving zero or less.
  return std::max(40, rowWidth - 2 * padding - symbolSize - symbolGap);
}

}  // namespace

void HelpTopicRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                 const QModelIndex& index) const {
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing);
  const QWidget* widget = option.widget;
  const QColor text = widget->palette().color(QPalette::WindowText);
  if (index.data(isCategoryRole).toBool()) {
    QFont font = option.font;
    font.setPointSizeF(font.pointSizeF() * 0.85);
    font.setWeight(QFont::DemiBold);
    painter->setFont(font);
    painter->setPen(helpSecondaryTextColor(widget, 0.5));
    painter->drawText(option.rect.adjusted(padding, 0, -padding, -3),
                      Qt::AlignLeft | Qt::AlignBottom, index.data(Qt::DisplayRole).toString());
    painter->restore();
    return;
  }
  const bool selected = option.state & QStyle::State_Selected;
  if (selected) {
    painter->setPen(Qt::NoPen);
    painter->setBrush(helpAccentColor());
    painter->drawRoundedRect(QRectF(option.rect).adjusted(2, 1, -2, -1), 6, 6);
  }
  const QColor symbolColor = selected ? QColor(Qt::white) : helpAccentColor();
  const QPixmap symbol =
      AppSymbol::pixmap(index.data(symbolRole).toString().toStdString(), symbolSize, symbolColor,
                        painter->device()->devicePixelRatioF());
  const int x = option.rect.left() + padding;
  const int y = option.rect.top() + padding;
  // Without a symbol the text keeps its indent, so titles stay aligned.
  if (!symbol.isNull()) painter->drawPixmap(x, y, symbol);
  const int textX = x + symbolSize + symbolGap;
  const int width = textWidth(option);
  painter->setFont(option.font);
  painter->setPen(selected ? QColor(Qt::white) : text);
  const int titleHeight = layOutLines(painter, index.data(Qt::DisplayRole).toString(), option.font,
                                      QPointF(textX, y), width);
  painter->setFont(summaryFont(option.font));
  painter->setPen(selected ? QColor(255, 255, 255, 200) : helpSecondaryTextColor(widget));
  layOutLines(painter, index.data(summaryRole).toString(), summaryFont(option.font),
              QPointF(textX, y + titleHeight + lineGap), width);
  painter->restore();
}

QSize HelpTopicRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
  // A font 16 pixels high gives a 28-pixel header; paint sets its smaller text near the bottom, so
  // the spare height separates it from the row above.
  if (index.data(isCategoryRole).toBool())
    return QSize(option.rect.width(), QFontMetrics(option.font).height() + 12);
  const int width = textWidth(option);
  const int height =
      layOutLines(nullptr, index.data(Qt::DisplayRole).toString(), option.font, {}, width) +
      lineGap +
      layOutLines(nullptr, index.data(summaryRole).toString(), summaryFont(option.font), {}, width);
  // The symbol sets the least height: 18 + 14 = 32 pixels, however short the text.
  return QSize(option.rect.width(), std::max(height, symbolSize) + 2 * padding);
}

}  // namespace pictova
