#pragma once

namespace pictova {

// The standard editing commands a focused text field may take over from the
// menus.
enum class TextCommand { cut, copy, paste, selectAll, undo, redo };

// Where Undo, Redo, Cut, Copy, Paste and Select All go before they reach the editor: the
// text field that has keyboard focus, if any.
class TextCommandTarget {
 public:
  virtual ~TextCommandTarget() = default;
  // True when a focused text field performed the command.
  virtual bool tryPerform(TextCommand command) = 0;
};

}  // namespace pictova
