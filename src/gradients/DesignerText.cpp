/*
 * Makes fonts and labels for the gradient designer's text styles and looks up its English texts.
 * designerLabel() shows its text as given, so an English string has to go through designerText()
 * first.
 */
#include "gradients/DesignerText.h"

#include <QLabel>

#include "model/LocalizedText.h"

namespace pictova {

QFont designerFont(DesignerTextStyle style, const QFont& base) {
  QFont font = base;
  // A font sized in pixels reports -1 here, and 10 is used; from a base of 12, title3 becomes 15
  // and caption2 9.6.
  const double size = base.pointSizeF() > 0 ? base.pointSizeF() : 10;
  switch (style) {
    case DesignerTextStyle::body:
      break;
    case DesignerTextStyle::headline:
      font.setWeight(QFont::DemiBold);
      break;
    case DesignerTextStyle::title3:
      font.setPointSizeF(size * 1.25);
      font.setWeight(QFont::DemiBold);
      break;
    case DesignerTextStyle::caption:
      font.setPointSizeF(size * 0.88);
      break;
    case DesignerTextStyle::caption2:
      font.setPointSizeF(size * 0.8);
      break;
  }
  return font;
}

QLabel* designerLabel(const QString& text, DesignerTextStyle style, bool secondary,
                      QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setFont(designerFont(style, label->font()));
  if (secondary) {
    QPalette palette = label->palette();
    // Only the alpha of the label's own text colour changes, so the colour itself still comes from
    // the label's palette.
    QColor dimmed = palette.color(QPalette::WindowText);
    dimmed.setAlphaF(0.6);
    palette.setColor(QPalette::WindowText, dimmed);
    label->setPalette(palette);
  }
  return label;
}

QString designerText(const char* english) { return QString::fromStdString(localizedText(english)); }

}  // namespace pictova
