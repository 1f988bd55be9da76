/*
 * Computes where popups and tool windows go and moves them there. placePopup() puts the anchor
 * into global coordinates, gets the screen area from availableScreenArea() and lets popupFrame()
 * choose the frame, one axis at a time through placedStart(). placeToolWindow() centres on the
 * anchor's window instead and clamps to the same kind of area. Both read the widget's current
 * size, so it must be set before the call.
 */
#include "ui/PopupPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace pictova {
namespace {

// The start of a span of `length` on [low, high): `preferred` when it fits,
// else `fallback`, else shifted into the range (its start when too long).
int placedStart(int preferred, int fallback, int length, int low, int high) {
  const auto fits = [&](int start) { return start >= low && start + length <= high; };
  if (fits(preferred)) return preferred;
  if (fits(fallback)) return fallback;
  // On [0, 100) with length 30 and both starts at 90, this gives 100 - 30 = 70. With length 120
  // the inner value is -20 and the result is 0.
  return std::max(low, std::min(preferred, high - length));
}

}  // namespace

QRect popupFrame(const QRect& anchor, QSize size, const QRect& available, PopupSide side) {
  size = size.boundedTo(available.size());
  // Exclusive ends, x plus width; QRect::right() would be one pixel less.
  const int right = available.x() + available.width();
  const int bottom = available.y() + available.height();
  const int afterX = anchor.x() + anchor.width(), afterY = anchor.y() + anchor.height();
  int x, y;
  if (side == PopupSide::trailing) {
    // Only this axis has a real fallback, the anchor's other side. The other axis passes the same
    // start twice, so it goes straight to shifting.
    x = placedStart(afterX, anchor.x() - size.width(), size.width(), available.x(), right);
    y = placedStart(anchor.y(), anchor.y(), size.height(), available.y(), bottom);
  } else {
    y = placedStart(afterY, anchor.y() - size.height(), size.height(), available.y(), bottom);
    x = placedStart(anchor.x(), anchor.x(), size.width(), available.x(), right);
  }
  return {QPoint(x, y), size};
}

QRect availableScreenArea(const QWidget* anchor) {
  const QScreen* screen = nullptr;
  if (anchor) {
    screen = QGuiApplication::screenAt(anchor->mapToGlobal(anchor->rect().center()));
    // The middle of the anchor can lie outside every screen, for example when its window is
    // dragged partly away.
    if (!screen) screen = anchor->screen();
  }
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void placePopup(QWidget* popup, const QWidget* anchor, PopupSide side) {
  const QRect anchorFrame(anchor->mapToGlobal(QPoint(0, 0)), anchor->size());
  const QRect frame = popupFrame(anchorFrame, popup->size(), availableScreenArea(anchor), side);
  if (frame.size() != popup->size()) {
    // A widget's size limits bound setGeometry(), so they are lowered first for the smaller frame
    // to take effect.
    popup->setMinimumSize(popup->minimumSize().boundedTo(frame.size()));
    popup->setMaximumSize(frame.size());
  }
  popup->setGeometry(frame);
}

void placeToolWindow(QWidget* window, const QWidget* anchor) {
  const QRect available = availableScreenArea(anchor ? anchor->window() : nullptr);
  if (available.isEmpty()) return;
  const QSize size = window->size().boundedTo(available.size());
  const QPoint middle =
      anchor ? anchor->window()->frameGeometry().center() : available.center();
  QRect frame(QPoint(0, 0), size);
  frame.moveCenter(middle);
  // std::clamp needs its lower bound not to exceed the upper one, which holds because size was
  // bounded to the area above.
  frame.moveLeft(std::clamp(frame.x(), available.x(), available.x() + available.width() - size.width()));
  frame.moveTop(std::clamp(frame.y(), available.y(), available.y() + available.height() - size.height()));
  window->resize(size);
  window->move(frame.topLeft());
}

}  // namespace pictova
