#pragma once

#include <QFont>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace pictova {

// The look shared by the gradient designer's views: its text styles
// (relative to the widget font), dividers and labelled buttons.
enum class DesignerTextStyle { body, headline, title3, caption, caption2 };

QFont designerFont(DesignerTextStyle style, const QFont& base);

// A label of `text` (already localized) in a style; `secondary` dims it.
QLabel* designerLabel(const QString& text, DesignerTextStyle style, bool secondary = false,
                      QWidget* parent = nullptr);
// Gives a label of another kind the same look.
void styleDesignerLabel(QLabel* label, DesignerTextStyle style, bool secondary);

// A faint one-point rule between the designer's areas.
QFrame* designerDivider(Qt::Orientation orientation, QWidget* parent);

// A push button showing an AppLabel of an English title and a symbol.
QPushButton* designerLabelledButton(const char* title, const char* symbol, QWidget* parent);

}  // namespace pictova
