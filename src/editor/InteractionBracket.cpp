/*
 * Ties the closing of one editor interaction to an object that can be moved but closes it only
 * once.
 */
#include "editor/InteractionBracket.h"

#include <utility>

#include "editor/EditorView.h"

namespace pictova {

InteractionBracket::InteractionBracket(EditorView& editor, std::uint64_t interaction)
    : editor_(&editor), interaction_(interaction) {}

InteractionBracket::InteractionBracket(InteractionBracket&& other) noexcept
    : editor_(std::exchange(other.editor_, nullptr)), interaction_(other.interaction_) {}

InteractionBracket& InteractionBracket::operator=(InteractionBracket&& other) noexcept {
  if (this != &other) {
    end();
    editor_ = std::exchange(other.editor_, nullptr);
    interaction_ = other.interaction_;
  }
  return *this;
}

void InteractionBracket::end() {
  // Emptied before the call, so a repeated end() does nothing; a destroyed editor reads as null.
  if (EditorView* editor = std::exchange(editor_, nullptr))
    editor->endCanvasInteraction(interaction_);
}

bool InteractionBracket::isOpen() const {
  // False too once the editor has a different interaction open.
  return editor_ && editor_->openInteraction_ == interaction_;
}

}  // namespace pictova
