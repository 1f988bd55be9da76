#pragma once

#include <QUndoStack>

#include "gradients/GradientUndoSink.h"

namespace pictova {

class GradientDesignerUndoController;

// The designer's undo steps on a QUndoStack. A pushed step is already done,
// so the first redo() that QUndoStack::push runs does nothing.
class GradientUndoStackSink : public GradientUndoSink {
 public:
  GradientUndoStackSink(QUndoStack* stack, GradientDesignerUndoController* recorder)
      : stack_(stack), recorder_(recorder) {}

  // The recorder whose snapshots undo and redo write back.
  void setRecorder(GradientDesignerUndoController* recorder) { recorder_ = recorder; }

  void push(GradientUndoStep step) override;
  void clear() override { stack_->clear(); }

 private:
  QUndoStack* stack_;
  GradientDesignerUndoController* recorder_;
};

}  // namespace pictova
