#pragma once

#include <optional>

#include "model/IconGradient.h"

namespace pictova {

// The editing column's operations on a gradient, as pure functions. Stops are
// never re-sorted here; where location order matters the normalised copy is used.
struct GradientStopEditing {
  // The colour at location `t`: between the neighbouring stops, never extrapolated.
  static RGBAColor colorAtLocation(const IconGradient& gradient, double t);
  // The middle of the widest gap between neighbouring stops (the lowest on a
  // tie); 1 with fewer than two stops.
  static double newStopLocation(const IconGradient& gradient);

  struct Edit {
    IconGradient gradient;
    std::optional<Uuid> selection;
  };

  // A stop appended at newStopLocation with the colour found there (freeform:
  // at x = location, y = 0.5); it becomes the selection.
  static Edit addStop(const IconGradient& gradient);
  // Removes the selected stop and selects the one now in its place (or the new
  // last); none when there are fewer than two stops or no valid selection.
  static std::optional<Edit> deleteStop(const IconGradient& gradient,
                                        const std::optional<Uuid>& selection);
  // The kind changed; switching to freeform fills only absent x (location) and y (0.5).
  static IconGradient withKind(IconGradient gradient, GradientKind kind);
  // "New": the default gradient under the draft's id, named "Untitled Gradient".
  static Edit resetDraft(const IconGradient& draft);
};

}  // namespace pictova
