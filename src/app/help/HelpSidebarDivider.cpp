/*
 * Turns a left-button drag into a series of width changes: a press records the start, each move
 * reports the step since the last one, and a release ends the drag.
 */
#include "app/help/HelpSidebarDivider.h"

#include <QMouseEvent>
#include <QPainter>

namespace pictova {

HelpSidebarDivider::HelpSidebarDivider(QWidget* parent) : QWidget(parent) {
  setFixedWidth(width);
  setCursor(Qt::SplitHCursor);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
}

void HelpSidebarDivider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor line = palette().color(QPalette::WindowText);
  line.setAlphaF(0.16);
  // With a width of 9 the line is at x = 4, leaving 4 pixels to grab on either side.
  painter.fillRect(QRect(width / 2, 0, 1, height()), line);
}

void HelpSidebarDivider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Global coordinates: the divider itself moves while it is dragged.
  pressX_ = event->globalPosition().x();
  previousTranslation_ = 0;
  dragging_ = true;
}

void HelpSidebarDivider::mouseMoveEvent(QMouseEvent* event) {
  if (!dragging_) return;
  const double translation = event->globalPosition().x() - pressX_;
  // Translations of 5 and then 8 report 5 and 3.
  const double delta = translation - previousTranslation_;
  previousTranslation_ = translation;
  // A purely vertical move reports nothing.
  if (delta != 0) emit dragged(delta);
}

void HelpSidebarDivider::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragging_ = false;
  previousTranslation_ = 0;
}

}  // namespace pictova
