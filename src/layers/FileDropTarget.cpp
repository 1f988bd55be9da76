/*
 * Turns the drag events of one widget into calls to the hooks. The widget owns the filter as its
 * QObject child; events other than enter, leave and drop pass through untouched.
 */
#include "layers/FileDropTarget.h"

#include <QDropEvent>
#include <QMimeData>
#include <QWidget>

namespace pictova {

FileDropTarget::FileDropTarget(QWidget* widget, Hooks hooks)
    : QObject(widget), hooks_(std::move(hooks)) {
  widget->setAcceptDrops(true);
  widget->installEventFilter(this);
}

bool FileDropTarget::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::DragEnter: {
      auto* enter = static_cast<QDragEnterEvent*>(event);
      const bool takes = !droppedFiles(enter->mimeData()->urls()).empty();
      if (takes)
        enter->acceptProposedAction();
      else
        enter->ignore();
      setTargeted(takes);
      return true;
    }
    case QEvent::DragLeave:
      setTargeted(false);
      return true;
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      // Qt sends no leave event after a drop, so the highlight has to be ended here as well.
      setTargeted(false);
      auto files = droppedFiles(drop->mimeData()->urls());
      // The emptiness test comes first, which is what keeps the hook from ever getting an empty
      // list.
      if (!files.empty() && hooks_.drop(std::move(files)))
        drop->acceptProposedAction();
      else
        drop->ignore();
      return true;
    }
    default:
      return false;
  }
}

void FileDropTarget::setTargeted(bool targeted) {
  if (hooks_.targeted) hooks_.targeted(targeted);
}

}  // namespace pictova
