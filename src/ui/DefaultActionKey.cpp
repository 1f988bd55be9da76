#include "ui/DefaultActionKey.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "ui/TextInputFocus.h"

namespace pictova {

namespace {

// Watches the scope, and the window it is shown in for the presses that go
// to the window itself when nothing inside has focus.
class DefaultActionKey : public QObject {
 public:
  DefaultActionKey(QWidget* scope, std::function<void()> action)
      : QObject(scope), scope_(scope), action_(std::move(action)) {
    scope->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Show && watched == scope_) {
      if (QWidget* window = scope_->window(); window != scope_) window->installEventFilter(this);
      return false;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if ((key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter) ||
        modifiers != Qt::NoModifier || !scope_->isVisible())
      return false;
    if (!isTextInput(QApplication::focusWidget())) action_();
    return true;
  }

 private:
  QWidget* scope_;
  std::function<void()> action_;
};

}  // namespace

void installDefaultActionKey(QWidget* scope, std::function<void()> action) {
  new DefaultActionKey(scope, std::move(action));
}

}  // namespace pictova
