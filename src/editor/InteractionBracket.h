#pragma once

#include <QPointer>
#include <cstdint>

namespace pictova {

class EditorView;

// An open canvas gesture (move, resize, rotate): all its writes become one
// undo step. The step is closed by end(), or by the bracket going away with
// the widget that held it; the editor also closes it when the window stops
// being active, so a lost mouse grab never leaves a step open.
class [[nodiscard]] InteractionBracket {
 public:
  InteractionBracket() = default;
  InteractionBracket(EditorView& editor, std::uint64_t interaction);
  ~InteractionBracket() { end(); }
  InteractionBracket(InteractionBracket&& other) noexcept;
  InteractionBracket& operator=(InteractionBracket&& other) noexcept;

  // Closes the gesture's step; nothing when it was closed already.
  void end();
  bool isOpen() const;

 private:
  QPointer<EditorView> editor_;
  std::uint64_t interaction_ = 0;
};

}  // namespace pictova
