#pragma once

#include <QPointF>
#include <QSizeF>
#include <optional>

#include "canvas/CanvasAlignmentGuides.h"
#include "canvas/CanvasInteractionMath.h"
#include "canvas/CanvasModifiers.h"
#include "canvas/CanvasSelectionBindings.h"

namespace pictova {

// Moves, turns and Alt-drag duplicates a whole selection on the artboard. Each
// operation gets the gesture's total translation or its start and current
// points (view points, y downward) and works from the transforms captured at
// the gesture's first call, so every call writes the project once, with all
// the layers it moves. A false result means the operation does not apply and
// the dragged layer's frame handles its own layer alone.
class MultiLayerTransform {
 public:
  MultiLayerTransform(CanvasSelectionBindings bindings, Binding<CanvasAlignmentGuides> guides);

  // Moves the unlocked selected layers together, their centres held on the
  // artboard; no snapping. Applies while two or more layers, `layer` among
  // them, are selected.
  bool translateSelection(const Uuid& layer, QSizeF translation, double scale, bool ended);

  // At its first call copies the selection (or `layer` alone when it is not
  // selected) with its groups on top of the stack and selects the copies too;
  // then moves the copies. A plain move of the same drag that ran before puts
  // its layers back where the drag began, so pressing Alt part-way through a
  // drag duplicates as if it had been held from the start. Copies the
  // design has no room for are refused, and the drag moves nothing more.
  bool duplicateAndTranslateSelection(const Uuid& layer, QSizeF translation, double scale,
                                      bool ended);

  // Turns the unlocked selected layers about the centre of their bounds by the
  // angle the pointer swept around it; Shift brings that angle to a multiple of 10°.
  bool rotateSelection(const Uuid& layer, QPointF start, QPointF current, double scale, bool ended,
                       CanvasModifiers modifiers);

  // Ends an Alt-drag: the copies alone stay selected, the dragged one primary.
  void finishOptionDrag();

  // Drops every gesture in progress (the application was deactivated, or the
  // artboard went away); an Alt-drag ends with its copies selected.
  void reset();

  // The rotation angle change with Shift held: the nearest multiple of 10°,
  // halves away from zero.
  static double snappedRotationAngle(double degrees);

 private:
  TransformTable participating(const IconProject& project) const;
  void write(IconProject project, const TransformTable& transforms);

  CanvasSelectionBindings bindings_;
  Binding<CanvasAlignmentGuides> guides_;
  TransformTable multiDragStart_;
  TransformTable multiRotationStart_;
  TransformTable optionDragStart_;
  std::optional<Uuid> optionDragPrimaryID_;
};

}  // namespace pictova
