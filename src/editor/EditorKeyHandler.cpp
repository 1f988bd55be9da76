/*
 * Turns plain key presses into editor actions in two stages. The application-wide event filter
 * gathers what is known of a press, and decide, which depends on nothing else, picks an outcome
 * that the filter then carries out. Returning true ends the press there, while false lets it
 * travel on to the widget as usual. Once the host widget is destroyed its guarded pointer reads
 * null and presses pass through untouched.
 */
#include "editor/EditorKeyHandler.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "ui/TextInputFocus.h"

namespace pictova {

namespace {

using Kind = EditorKeyHandler::Decision::Kind;

}  // namespace

EditorKeyHandler::Decision EditorKeyHandler::decide(const KeyPress& press) {
  if (!press.inHostWindow || press.textHasFocus) return {};
  // The keypad modifier is not in this mask, so keypad arrows still nudge. Shift is left out too,
  // because it only changes the step below.
  if (press.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return {};
  const double step = press.modifiers & Qt::ShiftModifier ? 10 : 1;
  // Arrows keep nudging while held; a held Delete or Escape acts once.
  auto once = [&](Kind kind) { return Decision{press.isAutoRepeat ? Kind::swallow : kind}; };
  switch (press.key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
      return once(Kind::deleteSelection);
    case Qt::Key_Escape:
      return once(Kind::escape);
    case Qt::Key_Left:
      return {Kind::move, LayerNudgeDirection::left, step};
    case Qt::Key_Right:
      return {Kind::move, LayerNudgeDirection::right, step};
    case Qt::Key_Up:
      return {Kind::move, LayerNudgeDirection::up, step};
    case Qt::Key_Down:
      return {Kind::move, LayerNudgeDirection::down, step};
    default:
      return {};
  }
}

EditorKeyHandler::EditorKeyHandler(QWidget* host, Actions actions)
    : QObject(host), host_(host), actions_(std::move(actions)) {
  QCoreApplication::instance()->installEventFilter(this);
}

EditorKeyHandler::~EditorKeyHandler() {
  // At shutdown the application object may already be gone, and then there is no filter left to
  // remove.
  if (auto* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool EditorKeyHandler::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || !host_) return false;
  // The press reaches the window's QWindow first and then its widgets; only
  // the widget delivery is looked at, so each press is decided once.
  auto* widget = qobject_cast<QWidget*>(watched);
  if (!widget) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  QWidget* window = widget->window();
  // The host's window is looked up afresh for each press, so the test stays right if the host is
  // moved into another window.
  const Decision decision = decide({key->key(), key->modifiers(), key->isAutoRepeat(),
                                    window == host_->window(), isTextInput(window->focusWidget())});
  switch (decision.kind) {
    case Kind::pass:
      return false;
    case Kind::swallow:
      return true;
    case Kind::deleteSelection:
      actions_.deleteAction();
      return true;
    case Kind::escape:
      actions_.escapeAction();
      return true;
    case Kind::move:
      actions_.moveAction(decision.direction, decision.step);
      return true;
  }
  return false;
}

}  // namespace pictova
