/*
 * Caps width and height separately: 2000 x 500 on an available 1600 x 900 with 0 x 100 reserved
 * gives 1600 x 500. Without a screen the size comes back unchanged.
 */
#include "app/ScreenBounds.h"

#include <QScreen>
#include <QWidget>

namespace pictova {

QSize boundedToScreen(const QWidget* window, QSize size, QSize reserved) {
  const QScreen* screen = window->screen();
  if (!screen) return size;
  return size.boundedTo(screen->availableSize() - reserved);
}

}  // namespace pictova
