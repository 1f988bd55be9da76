/*
 * Puts gradient edits on a QUndoStack as commands that write whole snapshots back through the
 * recorder.
 */
#include "gradients/GradientUndoStackSink.h"

#include <QUndoCommand>

#include "gradients/GradientDesignerUndoController.h"

namespace pictova {
namespace {

class GradientUndoCommand : public QUndoCommand {
 public:
  GradientUndoCommand(GradientUndoStep step, GradientDesignerUndoController* recorder)
      : QUndoCommand(QString::fromStdString(step.name)),
        step_(std::move(step)),
        recorder_(recorder) {}

  void undo() override { recorder_->applySnapshot(step_.before); }
  void redo() override {
    if (pushed_) recorder_->applySnapshot(step_.after);
    pushed_ = true;
  }

 private:
  GradientUndoStep step_;
  // Fixed when the step is pushed, so a later setRecorder does not reach commands already on the
  // stack.
  GradientDesignerUndoController* recorder_;
  bool pushed_ = false;
};

}  // namespace

void GradientUndoStackSink::push(GradientUndoStep step) {
  // The stack takes ownership of the command.
  stack_->push(new GradientUndoCommand(std::move(step), recorder_));
}

}  // namespace pictova
