#pragma once

#include <QColor>
#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace pictova {

// The named text styles of the export sheets, relative to the program's font.
enum class TextStyle { title2, headline, body, callout, caption, caption2 };

// Sets the widget's font to the style, at `weight`.
void applyTextStyle(QWidget* widget, TextStyle style, QFont::Weight weight = QFont::Normal);
// The same size and weight in the monospaced family (paths, counts).
QFont monospaced(QFont font);
// A label of text shown as given, in the style.
QLabel* styledLabel(const QString& text, TextStyle style, QFont::Weight weight = QFont::Normal);

// Text colours on the sheets' dark background.
QColor secondaryColor(const QWidget* widget);
QColor errorColor();
QColor passColor();
QColor warningColor();
void setForeground(QWidget* widget, const QColor& color);

}  // namespace pictova
