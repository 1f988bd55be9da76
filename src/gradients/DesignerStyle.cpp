/*
 * Builds the labels, dividers and buttons of the gradient designer with one look. designerFont()
 * derives each text style from a base font, styleDesignerLabel() applies it to an existing label
 * and dims it if asked, and designerLabel() does the same for a new one. Created widgets belong to
 * the parent passed in.
 */
#include "gradients/DesignerStyle.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "ui/AppLabel.h"
#include "ui/UIText.h"

namespace pictova {

QFont designerFont(DesignerTextStyle style, const QFont& base) {
  QFont font = base;
  // pointSizeF() is -1 for a font sized in pixels, so 10 is used then; a base of 10 makes title3
  // 12.5 and caption 8.8.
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
  styleDesignerLabel(label, style, secondary);
  return label;
}

void styleDesignerLabel(QLabel* label, DesignerTextStyle style, bool secondary) {
  // The label's current font is the base, so a second call scales again: title3 takes 10 to 12.5,
  // then to 15.625.
  label->setFont(designerFont(style, label->font()));
  if (secondary) {
    QPalette palette = label->palette();
    QColor dimmed = palette.color(QPalette::WindowText);
    dimmed.setAlphaF(0.6);
    palette.setColor(QPalette::WindowText, dimmed);
    label->setPalette(palette);
  }
}

QFrame* designerDivider(Qt::Orientation orientation, QWidget* parent) {
  auto* line = new QFrame(parent);
  line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
  line->setFrameShadow(QFrame::Plain);
  line->setStyleSheet(QStringLiteral("color: rgba(255,255,255,0.12);"));
  return line;
}

QPushButton* designerLabelledButton(const char* title, const char* symbol, QWidget* parent) {
  auto* button = new QPushButton(parent);
  auto* inside = new QHBoxLayout(button);
  inside->setContentsMargins(10, 2, 10, 2);
  auto* label = new AppLabel(title, symbol, button);
  // Mouse events go straight to the button beneath the label.
  label->setAttribute(Qt::WA_TransparentForMouseEvents);
  inside->addWidget(label);
  button->setMinimumHeight(28);
  // The button has no text of its own, so its width is taken from the label plus the two 10-pixel
  // margins, and its accessible name is set by hand.
  button->setMinimumWidth(label->sizeHint().width() + 20);
  button->setAccessibleName(uiText(title));
  return button;
}

}  // namespace pictova
