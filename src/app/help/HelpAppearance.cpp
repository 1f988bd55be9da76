/*
 * Draws the help windows' colours from the shared dark palette, or from a widget's own palette for
 * faded text.
 */
#include "app/help/HelpAppearance.h"

#include <QPalette>
#include <QWidget>

#include "app/DarkAppearance.h"

namespace pictova {

QColor helpAccentColor() { return darkPalette().color(QPalette::Highlight); }

void useHelpDarkAppearance(QWidget* widget) {
  widget->setPalette(darkPalette());
  // A plain child QWidget paints no background unless this is set.
  widget->setAutoFillBackground(true);
}

QColor helpSecondaryTextColor(const QWidget* widget, qreal opacity) {
  QColor color = widget->palette().color(QPalette::WindowText);
  color.setAlphaF(opacity);
  return color;
}

}  // namespace pictova
