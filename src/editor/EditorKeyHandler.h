#pragma once

#include <QObject>
#include <QPointer>
#include <functional>

#include "editor/LayerNudgeDirection.h"

class QWidget;

namespace pictova {

// The plain-key shortcuts of an editor window: Backspace and Delete remove
// the selection, Escape ends gradient editing or clears the selection, the
// arrows (also on the keypad) nudge by 1 unit, or 10 with Shift. It watches
// every key press of the application and acts only on those of its own
// window that carry no Ctrl, Alt or Meta and do not go to a text field, so
// typing and menu shortcuts keep working.
class EditorKeyHandler : public QObject {
  Q_OBJECT

 public:
  struct Actions {
    std::function<void()> deleteAction;
    std::function<void(LayerNudgeDirection, double)> moveAction;
    std::function<void()> escapeAction;
  };

  // What the handler knows of one key press.
  struct KeyPress {
    int key = 0;  // Qt::Key
    Qt::KeyboardModifiers modifiers;
    bool isAutoRepeat = false;
    bool inHostWindow = true;
    bool textHasFocus = false;
  };

  struct Decision {
    enum class Kind { pass, swallow, deleteSelection, escape, move };
    Kind kind = Kind::pass;
    LayerNudgeDirection direction = LayerNudgeDirection::left;  // with move
    double step = 0;                                            // with move

    bool operator==(const Decision&) const = default;
  };

  static Decision decide(const KeyPress& press);

  // Watches the key presses of `host`'s window for as long as both exist.
  EditorKeyHandler(QWidget* host, Actions actions);
  ~EditorKeyHandler() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> host_;
  Actions actions_;
};

}  // namespace pictova
