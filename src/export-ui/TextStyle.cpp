/*
 * Derives fonts and colours for the export sheets from the application font and the widgets'
 * palettes, with fixed colours for error, pass and warning.
 */
#include "export-ui/TextStyle.h"

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "model/LocalizedText.h"

namespace pictova {

namespace {

// Size against the body font.
double scaleOf(TextStyle style) {
  switch (style) {
    case TextStyle::title2:
      return 1.55;
    case TextStyle::headline:
    case TextStyle::body:
      return 1.0;
    case TextStyle::callout:
      return 0.95;
    case TextStyle::caption:
      return 0.85;
    case TextStyle::caption2:
      return 0.78;
  }
  return 1.0;
}

}  // namespace

void applyTextStyle(QWidget* widget, TextStyle style, QFont::Weight weight) {
  QFont font = QApplication::font();
  // Scaling starts from the application font, not the widget's own, so applying a style twice
  // doesn't compound: at 10 points, caption is 8.5 both times.
  font.setPointSizeF(font.pointSizeF() * scaleOf(style));
  // Normal doubles as "no weight given", so a headline asked for at Normal still comes out
  // DemiBold.
  font.setWeight(style == TextStyle::headline && weight == QFont::Normal ? QFont::DemiBold
                                                                         : weight);
  widget->setFont(font);
}

QFont monospaced(QFont font) {
  font.setFamily(QStringLiteral("monospace"));
  font.setStyleHint(QFont::Monospace);
  return font;
}

QLabel* styledLabel(const QString& text, TextStyle style, QFont::Weight weight) {
  auto* label = new QLabel(text);
  // Keeps Qt from detecting markup in names or messages and rendering it as rich text.
  label->setTextFormat(Qt::PlainText);
  applyTextStyle(label, style, weight);
  return label;
}

QColor secondaryColor(const QWidget* widget) {
  QColor color = widget->palette().color(QPalette::WindowText);
  color.setAlphaF(0.6);
  return color;
}

QColor errorColor() { return {0xff, 0x45, 0x3a}; }
QColor passColor() { return {0x32, 0xd7, 0x4b}; }
QColor warningColor() { return {0xff, 0x9f, 0x0a}; }

void setForeground(QWidget* widget, const QColor& color) {
  // Edits a copy of the widget's palette so that its other colour roles are kept.
  QPalette colors = widget->palette();
  colors.setColor(QPalette::WindowText, color);
  widget->setPalette(colors);
}

}  // namespace pictova
