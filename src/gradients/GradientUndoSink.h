#pragma once

#include <string>

#include "model/IconGradient.h"

namespace pictova {

// One designer undo step: the whole gradient before and after, and its name.
struct GradientUndoStep {
  IconGradient before;
  IconGradient after;
  std::string name;
};

// Where the designer's undo recorder puts its steps. A step arrives already
// done; undoing it must hand `before` back to the recorder, redoing it `after`.
class GradientUndoSink {
 public:
  virtual ~GradientUndoSink() = default;
  virtual void push(GradientUndoStep step) = 0;
  // Forgets every undo and redo step.
  virtual void clear() = 0;
};

}  // namespace pictova
