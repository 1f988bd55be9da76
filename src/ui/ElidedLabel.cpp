/*
 * Keeps the whole text in fullText_ and hands QLabel only the part that fits. A new text, a resize
 * and a font change each end in elide(), which cuts again from the whole text, so widening the
 * label brings hidden words back.
 */
#include "ui/ElidedLabel.h"

#include <QEvent>
#include <QFontMetricsF>
#include <cmath>

namespace pictova {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
  // Plain text, so that markup characters are shown just as they were measured.
  setTextFormat(Qt::PlainText);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void ElidedLabel::setFullText(const QString& text) {
  if (text == fullText_) return;
  fullText_ = text;
  setToolTip(text);
  // sizeHint() depends on the text, so the layout has to ask for it again.
  updateGeometry();
  elide();
}

QSize ElidedLabel::sizeHint() const {
  // Rounded up: the eliding measures the text to a fraction of a pixel.
  const QMargins margins = contentsMargins();
  const int textWidth = int(std::ceil(QFontMetricsF(font()).horizontalAdvance(fullText_)));
  return {textWidth + 1 + margins.left() + margins.right(), QLabel::sizeHint().height()};
}

QSize ElidedLabel::minimumSizeHint() const { return {0, QLabel::minimumSizeHint().height()}; }

void ElidedLabel::resizeEvent(QResizeEvent* event) {
  QLabel::resizeEvent(event);
  elide();
}

void ElidedLabel::changeEvent(QEvent* event) {
  QLabel::changeEvent(event);
  if (event->type() == QEvent::FontChange) {
    updateGeometry();
    elide();
  }
}

void ElidedLabel::elide() {
  setText(fontMetrics().elidedText(fullText_, Qt::ElideRight, contentsRect().width()));
}

}  // namespace pictova
