/*
 * Keeps a working draft of a gradient and passes each accepted change on in a fixed order: undo
 * step, selection repair, live write, then the changed callback. Undo and redo come back in
 * through the same setDraft, so they are written live as well. The original is restored by writing
 * it straight through applyDraft, past the draft and the undo history. Once close() has run,
 * setDraft, apply and cancel do nothing.
 */
#include "gradients/GradientDesignerModel.h"

#include <algorithm>

namespace pictova {

IconGradient withOpaqueStops(IconGradient g) {
  for (auto& stop : g.stops) stop.color.alpha = 1;
  return g;
}

std::optional<Uuid> firstStopID(const IconGradient& g) {
  if (g.stops.empty()) return std::nullopt;
  return g.stops.front().id;
}

GradientDesignerModel::GradientDesignerModel(Binding<IconGradient> gradient,
                                             Binding<std::vector<IconGradient>> globalGradients,
                                             bool supportsOpacity, GradientUndoSink* undoSink)
    : gradient_(std::move(gradient)),
      globalGradients_(std::move(globalGradients)),
      supportsOpacity_(supportsOpacity),
      undoSink_(undoSink),
      original_(gradient_()) {
  // original_ stays exactly as it was read, so restoring it also takes back the normalising and
  // the forced opacity applied here.
  draft_ = original_.normalized();
  if (!supportsOpacity_) draft_ = withOpaqueStops(std::move(draft_));
  selectedStopID_ = firstStopID(draft_);
  undo_.applyGradient = [this](const IconGradient& g) { setDraft(g); };
}

void GradientDesignerModel::setDraft(const IconGradient& next) {
  if (closed_ || next == draft_) return;
  const IconGradient before = std::exchange(draft_, next);
  undo_.record(before, draft_, undoSink_);
  // Deleting the selected stop, or undoing its addition, leaves an id that no stop carries; the
  // first stop then takes over.
  if (selectedStopID_ &&
      std::none_of(draft_.stops.begin(), draft_.stops.end(),
                   [&](const GradientStop& s) { return s.id == *selectedStopID_; }))
    selectedStopID_ = firstStopID(draft_);
  applyDraft(committedDraft());
  notify();
}

void GradientDesignerModel::setSelectedStopID(const std::optional<Uuid>& id) {
  if (id == selectedStopID_) return;
  selectedStopID_ = id;
  notify();
}

IconGradient GradientDesignerModel::committedDraft() const {
  IconGradient g = draft_.normalized();
  return supportsOpacity_ ? g : withOpaqueStops(std::move(g));
}

void GradientDesignerModel::applyDraft(const IconGradient& g) {
  gradient_.set(g);
  std::vector<IconGradient> library = globalGradients_();
  const auto entry = std::find_if(library.begin(), library.end(),
                                  [&](const IconGradient& e) { return e.id == g.id; });
  // A missing entry is not added back, and an equal one causes no library write.
  if (entry == library.end() || *entry == g) return;
  *entry = g;
  globalGradients_.set(library);
}

void GradientDesignerModel::apply() {
  if (closed_) return;
  applyDraft(committedDraft());
  keepsLiveChanges_ = true;
}

void GradientDesignerModel::cancel() {
  if (closed_) return;
  applyDraft(original_);
  // The original is already written back, so close() need not restore it again.
  keepsLiveChanges_ = true;
}

void GradientDesignerModel::close() {
  if (closed_) return;
  undo_.reset();
  if (!keepsLiveChanges_) applyDraft(original_);
  closed_ = true;
}

void GradientDesignerModel::setLibraryGradients(const std::vector<IconGradient>& gradients) {
  globalGradients_.set(gradients);
  notify();
}

void GradientDesignerModel::replaceDraft(const IconGradient& next) {
  setDraft(next);
  // setDraft keeps a selection whose id survives, so the first stop is chosen explicitly here.
  setSelectedStopID(firstStopID(draft_));
}

void GradientDesignerModel::notify() {
  if (changed) changed();
}

}  // namespace pictova
