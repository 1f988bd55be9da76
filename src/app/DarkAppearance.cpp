#include "app/DarkAppearance.h"

#include <QPalette>
#include <QWidget>

namespace pictova {

void useDarkAppearance(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, QColor(0x1e, 0x1f, 0x24));
  palette.setColor(QPalette::WindowText, QColor(0xf2, 0xf2, 0xf5));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace pictova
