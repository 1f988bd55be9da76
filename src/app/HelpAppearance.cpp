/*
 * Colours a help widget by laying its own palette entries over the shared dark appearance, and
 * makes fainter text colours by lowering the alpha of the window text colour.
 */
#include "app/HelpAppearance.h"

#include <QPalette>
#include <QWidget>

#include "app/DarkAppearance.h"

namespace pictova {

QColor helpAccentColor() { return QColor(0x0a, 0x84, 0xff); }

void useHelpDarkAppearance(QWidget* widget) {
  // Comes first, because the palette copied next is the base for the changes below and its
  // WindowText colour is reused for fields, buttons and placeholders.
  useDarkAppearance(widget);
  QPalette palette = widget->palette();
  const QColor text = palette.color(QPalette::WindowText);
  palette.setColor(QPalette::Base, QColor(0x26, 0x27, 0x2d));
  palette.setColor(QPalette::AlternateBase, QColor(0x2c, 0x2d, 0x33));
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::Button, QColor(0x2c, 0x2d, 0x33));
  palette.setColor(QPalette::ButtonText, text);
  palette.setColor(QPalette::Highlight, helpAccentColor());
  palette.setColor(QPalette::HighlightedText, Qt::white);
  palette.setColor(QPalette::Link, helpAccentColor());
  QColor placeholder = text;
  placeholder.setAlphaF(0.45);
  palette.setColor(QPalette::PlaceholderText, placeholder);
  widget->setPalette(palette);
}

QColor helpSecondaryTextColor(const QWidget* widget, qreal opacity) {
  QColor color = widget->palette().color(QPalette::WindowText);
  color.setAlphaF(opacity);
  return color;
}

}  // namespace pictova
