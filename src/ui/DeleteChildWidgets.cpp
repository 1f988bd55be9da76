/*
 * Empties a widget by looking up its first direct child again after every deletion.
 */
#include "ui/DeleteChildWidgets.h"

#include <QWidget>

namespace pictova {

void deleteChildWidgets(QWidget& parent) {
  while (auto* child = parent.findChild<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
    delete child;
}

}  // namespace pictova
