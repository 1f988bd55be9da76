#pragma once

#include <QColor>

class QWidget;

namespace pictova {

// The dark look of the help and about windows: the shared dark window colours
// plus the roles their lists, fields and links use.
void useHelpDarkAppearance(QWidget* widget);

// The accent colour of symbols, bullets and highlights.
QColor helpAccentColor();

// The widget's text colour at a reduced opacity, for secondary and tertiary text.
QColor helpSecondaryTextColor(const QWidget* widget, qreal opacity = 0.6);

}  // namespace pictova
