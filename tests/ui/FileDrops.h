#pragma once

#include <QApplication>
#include <QDropEvent>
#include <QList>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace pictova::testing {

// Drags `urls` from outside onto the widget under `area`'s centre and drops
// them there, as a file manager does. Whether the drag was taken.
inline bool dragAndDrop(QWidget& area, const QList<QUrl>& urls) {
  const QPoint centre = area.rect().center();
  QWidget* under = area.childAt(centre);
  if (!under) under = &area;
  const QPoint at = under->mapFrom(&area, centre);
  QMimeData data;
  data.setUrls(urls);
  QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(under, &enter);
  if (!enter.isAccepted()) return false;
  QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(under, &drop);
  return drop.isAccepted();
}

}  // namespace pictova::testing
