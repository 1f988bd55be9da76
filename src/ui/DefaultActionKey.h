#pragma once

#include <functional>

class QWidget;

namespace pictova {

// Return and Enter run `action`, the default action of the window that
// `scope` is shown in, once no control inside has taken the key. A focused
// text field takes it for itself: Return commits the field and the window
// stays, so what was typed is kept. With no text field focused the key runs
// the action wherever the keyboard is in the window.
void installDefaultActionKey(QWidget* scope, std::function<void()> action);

}  // namespace pictova
