#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "layers/DroppedFiles.h"

class QWidget;

namespace pictova {

// Makes a widget take files dropped on it, or on any of its children that
// take no drops themselves, by the rules of droppedFiles(): a drag is
// accepted only while it carries at least one local regular file of at most
// maxDroppedFileBytes, and only those files are handed on.
class FileDropTarget : public QObject {
  Q_OBJECT

 public:
  struct Hooks {
    // Takes the dropped files (never none); false refuses the drop.
    std::function<bool(std::vector<DroppedFile>)> drop;
    // Optional: true while acceptable files are dragged over the widget.
    std::function<void(bool)> targeted;
  };

  FileDropTarget(QWidget* widget, Hooks hooks);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void setTargeted(bool targeted);

  Hooks hooks_;
};

}  // namespace pictova
