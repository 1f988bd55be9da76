/*
 * Paints a scroll bar as a dark rounded knob with no track or arrows, and fits such bars to the
 * scroll area around a view.
 */
#include "canvas/QuietCanvasScroller.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QStyleOptionSlider>

namespace pictova {

QuietCanvasScroller::QuietCanvasScroller(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
  // The knob leaves the rest of the bar unpainted, so Qt must draw what lies beneath first.
  setAttribute(Qt::WA_OpaquePaintEvent, false);
}

std::optional<QuietCanvasScroller::Knob> QuietCanvasScroller::knob(QRectF slot,
                                                                   double visibleShare) {
  if (visibleShare >= 0.999) return std::nullopt;
  const QRectF bar = slot.adjusted(3, 3, -3, -3);
  if (!(bar.width() > 0) || !(bar.height() > 0)) return std::nullopt;
  // A slot 12 wide leaves a bar 6 wide with radius 3, so its ends are fully round; from 14 up the
  // radius stays 4.
  return Knob{bar, QSizeF(std::min(bar.width() / 2, 4.0), std::min(bar.height() / 2, 4.0))};
}

void QuietCanvasScroller::paintEvent(QPaintEvent*) {
  QStyleOptionSlider option;
  initStyleOption(&option);
  const QRect slot =
      style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
  // The content's length is the scroll range plus one page: 0 to 300 with a page of 100 gives 100
  // / 400 = 0.25.
  const double range = maximum() - minimum() + pageStep();
  const double share = range > 0 ? pageStep() / range : 1;
  const auto bar = knob(slot, share);
  if (!bar) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgbF(0.28f, 0.28f, 0.28f, 0.92f));
  painter.drawRoundedRect(bar->rect, bar->radii.width(), bar->radii.height());
}

void installQuietCanvasScrollers(QWidget* view) {
  QAbstractScrollArea* area = nullptr;
  for (QWidget* w = view; w && !area; w = w->parentWidget())
    area = qobject_cast<QAbstractScrollArea*>(w);
  if (!area) return;
  // Calling again keeps bars already fitted; the area owns a new bar and deletes the one it
  // replaces.
  if (!qobject_cast<QuietCanvasScroller*>(area->verticalScrollBar()))
    area->setVerticalScrollBar(new QuietCanvasScroller(Qt::Vertical));
  if (!qobject_cast<QuietCanvasScroller*>(area->horizontalScrollBar()))
    area->setHorizontalScrollBar(new QuietCanvasScroller(Qt::Horizontal));
}

}  // namespace pictova
