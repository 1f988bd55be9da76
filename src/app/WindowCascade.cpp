#include "app/WindowCascade.h"

#include <QScreen>
#include <QWidget>

namespace pictova {

QPoint cascadedPosition(const QRect& previous, const QSize& size, const QRect& available) {
  const QPoint next = previous.topLeft() + QPoint(cascadeStep, cascadeStep);
  if (available.isEmpty() || available.contains(QRect(next, size))) return next;
  // Back to the corner, unless the last window is there: a window as large
  // as the screen still opens a step away from it.
  return previous.topLeft() == available.topLeft() ? next : available.topLeft();
}

void cascadeFrom(const QWidget& previous, QWidget& window) {
  const QScreen* screen = previous.screen();
  const QRect available = screen ? screen->availableGeometry() : QRect();
  window.move(cascadedPosition(previous.frameGeometry(), window.frameGeometry().size(), available));
}

}  // namespace pictova
