#pragma once

#include <QFont>
#include <QString>

class QLabel;
class QWidget;

namespace pictova {

// The few text styles of the gradient designer, relative to the widget font.
enum class DesignerTextStyle { body, headline, title3, caption, caption2 };

QFont designerFont(DesignerTextStyle style, const QFont& base);

// A label of `text` (already localized) in a style; `secondary` dims it.
QLabel* designerLabel(const QString& text, DesignerTextStyle style, bool secondary = false,
                      QWidget* parent = nullptr);

// An English text looked up in the catalogue, as a QString.
QString designerText(const char* english);

}  // namespace pictova
