#pragma once

#include <QObject>
#include <QPointer>

#include "editor/InteractionBracket.h"

class QWidget;

namespace pictova {

class EditorView;

// Fields that write as the user types (the inspector's numbers) would make
// one undo step per key: typing 1024 would undo through 102, 10 and 1. Here
// the writes of one focused text field inside `window` form one step, opened
// by the first key typed into it and closed when the field commits (Return)
// or loses the keyboard.
class TypingUndoGroup : public QObject {
  Q_OBJECT

 public:
  TypingUndoGroup(QWidget& window, EditorView& editor);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void focusChanged(QWidget* now);

  QWidget& window_;
  EditorView& editor_;
  QPointer<QWidget> field_;
  InteractionBracket step_;
};

}  // namespace pictova
