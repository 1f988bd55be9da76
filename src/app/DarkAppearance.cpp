/*
 * Builds one dark palette and applies it to a single widget or to the whole application. Both ways
 * take their colours from darkPalette, so the two match.
 */
#include "app/DarkAppearance.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>
#include <QWidget>

namespace pictova {

QPalette darkPalette() {
  const QColor text(0xf2, 0xf2, 0xf5);
  const QColor window(0x1e, 0x1f, 0x24);
  const QColor base(0x26, 0x27, 0x2d);
  const QColor button(0x2c, 0x2d, 0x33);
  const QColor accent(0x0a, 0x84, 0xff);
  // The arguments are, in order, window text, button, light, dark, mid, text, bright text, base
  // and window. They fill every colour group, so the disabled colours below must be set after
  // this.
  QPalette palette(text, button, button.lighter(130), QColor(0x12, 0x12, 0x15),
                   QColor(0x3a, 0x3b, 0x42), text, QColor(Qt::white), base, window);
  palette.setColor(QPalette::AlternateBase, button);
  palette.setColor(QPalette::Highlight, accent);
  palette.setColor(QPalette::HighlightedText, QColor(Qt::white));
  palette.setColor(QPalette::Link, accent);
  palette.setColor(QPalette::ToolTipBase, button);
  palette.setColor(QPalette::ToolTipText, text);
  QColor placeholder = text;
  placeholder.setAlphaF(0.45);
  palette.setColor(QPalette::PlaceholderText, placeholder);
  const QColor disabledText(0x6e, 0x6e, 0x74);
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    palette.setColor(QPalette::Disabled, role, disabledText);
  return palette;
}

void useDarkAppearance(QWidget* widget) {
  const QPalette dark = darkPalette();
  // Starting from the widget's own palette keeps its other roles as they are.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, dark.color(QPalette::Window));
  palette.setColor(QPalette::WindowText, dark.color(QPalette::WindowText));
  widget->setPalette(palette);
  // A child widget normally lets its parent show through; this makes it paint the Window colour
  // itself.
  widget->setAutoFillBackground(true);
}

void useDarkAppearance(QApplication& application) {
  // Fusion draws with the palette's colours; some desktop styles do not.
  if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
    QApplication::setStyle(fusion);
  application.setPalette(darkPalette());
}

}  // namespace pictova
