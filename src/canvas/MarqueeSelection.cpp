/*
 * Turns a marquee drag into selection writes. The first change() sets the start point, which marks
 * the drag as active, and records the selection and modifiers; each change then computes the
 * selection afresh from that record and writes it through the bindings. finish() updates once more
 * before clear() drops the record.
 */
#include "canvas/MarqueeSelection.h"

#include <algorithm>
#include <iterator>

#include "canvas/CanvasInteractionMath.h"
#include "canvas/LayerStack.h"

namespace pictova {

MarqueeSelection::MarqueeSelection(CanvasSelectionBindings bindings,
                                   Binding<std::optional<QPointF>> start,
                                   Binding<std::optional<QPointF>> current)
    : bindings_(std::move(bindings)), start_(std::move(start)), current_(std::move(current)) {}

void MarqueeSelection::change(QPointF dragStart, QPointF dragCurrent, CanvasModifiers modifiers) {
  if (!start_()) {
    start_.set(dragStart);
    originalSelection_ = bindings_.selection();
    usesShift_ = modifiers.shift;
    usesCommand_ = modifiers.command;
  }
  current_.set(dragCurrent);
  update(dragStart, dragCurrent);
}

void MarqueeSelection::finish(QPointF dragStart, QPointF dragCurrent) {
  // Without a change() before it there is no recorded selection to build on, so nothing is
  // written.
  if (start_()) update(dragStart, dragCurrent);
  clear();
}

void MarqueeSelection::clear() {
  // Points already empty are not set again, so clearing an idle marquee writes to neither binding.
  if (start_()) start_.set(std::nullopt);
  if (current_()) current_.set(std::nullopt);
  originalSelection_.clear();
  usesShift_ = false;
  usesCommand_ = false;
}

void MarqueeSelection::update(QPointF dragStart, QPointF dragCurrent) {
  const IconProject project = bindings_.project();
  const QPointF origin = artboardFrame_.topLeft();
  const std::set<Uuid> hits = CanvasInteractionMath::layerIDsInMarquee(
      shownTransformTable(project.layers, isolatedLayerIDs_), dragStart - origin,
      dragCurrent - origin, artboardFrame_.size());
  // Starts from the recorded selection, not the last written one, so a layer the marquee leaves
  // again returns to its state before the drag.
  Outcome outcome = apply(project.layers, hits, originalSelection_, usesShift_, usesCommand_,
                          bindings_.primarySelection());
  bindings_.writeSelection(outcome.selection, outcome.primarySelection);
}

MarqueeSelection::Outcome MarqueeSelection::apply(const SharedList<IconLayer>& layers,
                                                  const std::set<Uuid>& hits,
                                                  const std::set<Uuid>& originalSelection,
                                                  bool usesShift, bool usesCommand,
                                                  const std::optional<Uuid>& primarySelection) {
  Outcome outcome;
  if (usesShift) {
    outcome.selection = originalSelection;
    outcome.selection.insert(hits.begin(), hits.end());
  } else if (usesCommand) {
    // Original {A, B} with hits {B, C} gives {A, C}; the algorithm needs sorted ranges, which
    // std::set provides.
    std::set_symmetric_difference(originalSelection.begin(), originalSelection.end(), hits.begin(),
                                  hits.end(),
                                  std::inserter(outcome.selection, outcome.selection.end()));
  } else {
    outcome.selection = hits;
  }
  const auto& selected = outcome.selection;
  auto isSelected = [&](const Uuid& id) { return selected.contains(id); };
  // A hit that Command just toggled off cannot become primary.
  outcome.primarySelection =
      topmostLayerID(layers, [&](const Uuid& id) { return hits.contains(id) && isSelected(id); });
  // With no selected hit, the current primary stays if still selected, else the topmost selected
  // layer takes over; an empty selection leaves none.
  if (!outcome.primarySelection && primarySelection) {
    outcome.primarySelection =
        isSelected(*primarySelection) ? primarySelection : topmostLayerID(layers, isSelected);
  }
  return outcome;
}

}  // namespace pictova
