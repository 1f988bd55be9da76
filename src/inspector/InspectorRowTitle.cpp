/*
 * Paints a single line of text at a fixed width, shrinking the font first and eliding only what
 * remains too long. The fit is computed at each paint, so it follows the widget's current font.
 */
#include "inspector/InspectorRowTitle.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

namespace pictova {

InspectorRowTitle::Fit InspectorRowTitle::fit(const QString& text, const QFont& font, int width,
                                              double smallestScale) {
  const double natural = QFontMetricsF(font).horizontalAdvance(text);
  if (natural <= width) return {font, text};
  // Text does not scale exactly with the point size: shrink until it fits.
  QFont scaled = font;
  // For a width of 94, a text 100 wide starts at 0.94; one 200 wide would need 0.47 and is held at
  // a smallest scale of 0.82.
  double scale = std::max(smallestScale, width / natural);
  while (true) {
    scaled.setPointSizeF(font.pointSizeF() * scale);
    if (scale <= smallestScale || QFontMetricsF(scaled).horizontalAdvance(text) <= width) break;
    // Each step lowers the scale until the text fits or the floor is reached, so the loop ends.
    scale = std::max(smallestScale, scale - 0.01);
  }
  return {scaled, QFontMetricsF(scaled).elidedText(text, Qt::ElideRight, width)};
}

InspectorRowTitle::InspectorRowTitle(const QString& text, int width, double smallestScale,
                                     QWidget* parent)
    : QWidget(parent), text_(text), smallestScale_(smallestScale) {
  setFixedWidth(width);
  setAccessibleName(text);
  setToolTip(text);
}

// The height comes from the unshrunk font, so long and short titles are equally tall.
QSize InspectorRowTitle::sizeHint() const { return {width(), QFontMetrics(font()).height()}; }

void InspectorRowTitle::paintEvent(QPaintEvent*) {
  const Fit shown = fitted();
  QPainter painter(this);
  painter.setFont(shown.font);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(rect(), Qt::AlignLeft | Qt::AlignVCenter, shown.text);
}

}  // namespace pictova
