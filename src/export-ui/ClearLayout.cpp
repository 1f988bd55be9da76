/*
 * Drains a layout from the front, deleting each widget before its item.
 */
#include "export-ui/ClearLayout.h"

#include <QLayout>
#include <QWidget>

namespace pictova {

void clearLayout(QLayout* layout) {
  while (QLayoutItem* item = layout->takeAt(0)) {
    delete item->widget();
    delete item;
  }
}

}  // namespace pictova
