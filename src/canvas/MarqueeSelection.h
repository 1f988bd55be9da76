#pragma once

#include <QPointF>
#include <QRectF>
#include <optional>
#include <set>
#include <vector>

#include "canvas/CanvasModifiers.h"
#include "canvas/CanvasSelectionBindings.h"
#include "model/IconLayer.h"
#include "model/SharedList.h"

namespace pictova {

// The selection rules of a marquee drag, shared by the workspace around the
// artboard and the artboard itself. Shift adds the hits to, and Command
// toggles them against, the selection held when the drag began; only the
// modifiers of the first change count.
class MarqueeSelection {
 public:
  struct Outcome {
    std::set<Uuid> selection;
    std::optional<Uuid> primarySelection;
    bool operator==(const Outcome&) const = default;
  };

  // `start` and `current` are the marquee's two points, shown while both are set.
  MarqueeSelection(CanvasSelectionBindings bindings, Binding<std::optional<QPointF>> start,
                   Binding<std::optional<QPointF>> current);

  // Only these layers can be hit while the set is not empty.
  void setIsolatedLayerIDs(std::set<Uuid> ids) { isolatedLayerIDs_ = std::move(ids); }
  // The artboard in the coordinates of the drag points.
  void setArtboardFrame(QRectF frame) { artboardFrame_ = frame; }

  // Every change of the drag; the first one records the selection and modifiers.
  void change(QPointF dragStart, QPointF dragCurrent, CanvasModifiers modifiers);
  // The end of the drag: a last update, then back to idle.
  void finish(QPointF dragStart, QPointF dragCurrent);
  // Back to idle without an update (the selection stays as last written).
  void clear();

  bool isActive() const { return start_().has_value(); }

  // The new selection and primary layer for the hits of a marquee.
  static Outcome apply(const SharedList<IconLayer>& layers, const std::set<Uuid>& hits,
                       const std::set<Uuid>& originalSelection, bool usesShift, bool usesCommand,
                       const std::optional<Uuid>& primarySelection);

 private:
  void update(QPointF dragStart, QPointF dragCurrent);

  CanvasSelectionBindings bindings_;
  Binding<std::optional<QPointF>> start_;
  Binding<std::optional<QPointF>> current_;
  std::set<Uuid> isolatedLayerIDs_;
  QRectF artboardFrame_;
  std::set<Uuid> originalSelection_;
  bool usesShift_ = false;
  bool usesCommand_ = false;
};

}  // namespace pictova
