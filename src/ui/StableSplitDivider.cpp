/*
 * Turns a left-button drag into horizontal steps passed to onDrag_. A press stores the starting
 * point, each move reports the change since the move before, and the release clears dragStart_,
 * without which moves are ignored.
 */
#include "ui/StableSplitDivider.h"

#include <QMouseEvent>
#include <QPainter>

namespace pictova {

StableSplitDivider::StableSplitDivider(std::function<void(double)> onDrag, QWidget* parent)
    : QWidget(parent), onDrag_(std::move(onDrag)) {
  setFixedWidth(thickness);
  setCursor(Qt::SplitHCursor);
  setAccessibleName(QString());
}

void StableSplitDivider::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QColor line = palette().color(QPalette::WindowText);
  line.setAlphaF(0.18);
  painter.fillRect(QRect(thickness / 2, 0, 1, height()), line);
}

void StableSplitDivider::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  // Global, because the strip itself moves when the owner resizes the column, and a local x would
  // shift with it.
  dragStart_ = event->globalPosition().x();
  previousTranslation_ = 0;
}

void StableSplitDivider::mouseMoveEvent(QMouseEvent* event) {
  if (!dragStart_) return;
  const double translation = event->globalPosition().x() - *dragStart_;
  // From a start at 500, moves to 510 and 507 give translations 10 and 7, so the reports are 10
  // and -3.
  const double delta = translation - previousTranslation_;
  previousTranslation_ = translation;
  if (delta != 0) onDrag_(delta);
}

void StableSplitDivider::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  dragStart_.reset();
  previousTranslation_ = 0;
}

}  // namespace pictova
