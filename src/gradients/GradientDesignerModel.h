#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gradients/GradientDesignerUndoController.h"
#include "model/IconGradient.h"
#include "ui/Binding.h"

namespace pictova {

// The state of one gradient designer session, without widgets: the working
// copy of the gradient (the draft), the selected stop, and the live writes of
// every draft change into the bound gradient and the project's library.
//
// The original gradient, which Cancel and closing restore, is read once when
// the session opens. Library writes merge by id into the library as it is at
// that moment, so gradients added, renamed, moved or deleted elsewhere while
// the designer is open stay as they are.
class GradientDesignerModel {
 public:
  GradientDesignerModel(Binding<IconGradient> gradient,
                        Binding<std::vector<IconGradient>> globalGradients, bool supportsOpacity,
                        GradientUndoSink* undoSink);

  const IconGradient& draft() const { return draft_; }
  // Every change: one undo step (or part of the open gesture), selection
  // repair, then the normalised draft written live.
  void setDraft(const IconGradient& next);

  const std::optional<Uuid>& selectedStopID() const { return selectedStopID_; }
  void setSelectedStopID(const std::optional<Uuid>& id);

  const IconGradient& originalGradient() const { return original_; }
  bool supportsOpacity() const { return supportsOpacity_; }
  GradientDesignerUndoController& undoController() { return undo_; }
  GradientUndoSink* undoSink() const { return undoSink_; }

  // Gesture brackets for the surface, the stop track and the sliders.
  void beginInteraction() { undo_.beginInteraction(draft_); }
  void endInteraction() { undo_.endInteraction(draft_, undoSink_); }

  // The normalised draft, opaque where opacity is not supported.
  IconGradient committedDraft() const;
  // Writes `g` to the bound gradient and into the library entry with its id,
  // when the library still holds one.
  void applyDraft(const IconGradient& g);

  // "Apply": the committed draft stays. "Cancel": the original comes back.
  void apply();
  void cancel();
  // The window closed: the undo history goes, and unless Apply or Cancel ran
  // the original comes back.
  void close();

  // The project's library as it is now (the "Project" presets).
  std::vector<IconGradient> libraryGradients() const { return globalGradients_(); }
  void setLibraryGradients(const std::vector<IconGradient>& gradients);

  // Replaces the draft with an imported gradient and selects its first stop.
  void replaceDraft(const IconGradient& next);

  // Called after any change of the draft or the selection (views refresh).
  std::function<void()> changed;

 private:
  void notify();

  Binding<IconGradient> gradient_;
  Binding<std::vector<IconGradient>> globalGradients_;
  bool supportsOpacity_;
  GradientUndoSink* undoSink_;
  IconGradient original_;
  IconGradient draft_;
  std::optional<Uuid> selectedStopID_;
  bool keepsLiveChanges_ = false;
  bool closed_ = false;
  GradientDesignerUndoController undo_;
};

// Stops of `g` made opaque.
IconGradient withOpaqueStops(IconGradient g);
// The id of the first stop, or none.
std::optional<Uuid> firstStopID(const IconGradient& g);

}  // namespace pictova
