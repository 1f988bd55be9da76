#include "editor/ProjectUndoController.h"

#include <QUndoCommand>
#include <vector>

#include "model/LocalizedText.h"

namespace pictova {

namespace {

// The heap bytes a layer holds beside its shared image bytes, about.
std::size_t layerBytes(const IconLayer& layer) {
  std::size_t bytes = sizeof(IconLayer) + layer.name.capacity() + layer.symbolName.capacity() +
                      layer.text.capacity();
  for (const auto* text : {&layer.sourceFilename, &layer.sourceUTI, &layer.fontName})
    if (*text) bytes += (*text)->capacity();
  if (layer.gradient)
    bytes += layer.gradient->name.capacity() + layer.gradient->stops.capacity() * sizeof(GradientStop);
  return bytes;
}

// The bytes `after`'s list holds that `before`'s does not share.
template <class T, class ElementBytes>
std::size_t listBytes(const SharedList<T>& after, const SharedList<T>& before,
                      ElementBytes elementBytes) {
  if (after.sharesListWith(before)) return 0;
  std::size_t bytes = after.size() * sizeof(std::shared_ptr<T>);
  after.forEachNotSharedWith(before, [&](const T& element) { bytes += elementBytes(element); });
  return bytes;
}

std::size_t groupBytes(const LayerGroup& group) { return sizeof(LayerGroup) + group.name.capacity(); }

std::size_t designBytes(const SharedList<IconLayer>& layers, const SharedList<LayerGroup>& groups,
                        const SharedList<IconLayer>& layersBefore,
                        const SharedList<LayerGroup>& groupsBefore) {
  return listBytes(layers, layersBefore, layerBytes) + listBytes(groups, groupsBefore, groupBytes);
}

// The bytes a step's later project adds to its earlier one: the layer lists
// it does not share with it (a copy shares every unchanged list and layer).
std::size_t stepBytes(const IconProject& before, const IconProject& after) {
  std::size_t bytes = 2 * sizeof(IconProject) +
                      designBytes(after.layers, after.groups, before.layers, before.groups);
  for (std::size_t i = 0; i < after.variants.size(); ++i) {
    const IconDesignVariant& variant = after.variants[i];
    bytes += sizeof(IconDesignVariant);
    if (i < before.variants.size() && before.variants[i].id == variant.id)
      bytes += designBytes(variant.layers, variant.groups, before.variants[i].layers,
                           before.variants[i].groups);
    else
      bytes += designBytes(variant.layers, variant.groups, {}, {});
  }
  return bytes;
}

}  // namespace

// One step: the projects on either side of a change. Pushing a command runs
// redo() at once, but the change has already happened, so the first redo
// does nothing.
class ProjectUndoController::SnapshotCommand : public QUndoCommand {
 public:
  SnapshotCommand(ProjectUndoController& controller, IconProject before, IconProject after,
                  const std::string& name)
      : QUndoCommand(QString::fromStdString(name)),
        controller_(controller),
        before_(std::move(before)),
        after_(std::move(after)),
        cost_(stepBytes(before_, after_)) {}

  void undo() override { controller_.performStep(before_); }
  void redo() override {
    if (pushed_) controller_.performStep(after_);
    pushed_ = true;
  }

  std::size_t cost() const { return cost_; }
  // The same step, taking this one's projects, to be pushed again.
  SnapshotCommand* takeAgain() {
    return new SnapshotCommand(controller_, std::move(before_), std::move(after_),
                               text().toStdString());
  }

 private:
  ProjectUndoController& controller_;
  IconProject before_;
  IconProject after_;
  std::size_t cost_;
  bool pushed_ = false;
};

ProjectUndoController::ProjectUndoController(QObject* parent, std::size_t historyBudget)
    : QObject(parent), historyBudget_(historyBudget) {}

ProjectUndoController::~ProjectUndoController() {
  // The commands call back into this controller; clear them while it exists.
  document_.reset();
  stack_.clear();
}

void ProjectUndoController::setDocument(std::optional<Binding<IconProject>> document) {
  document_ = std::move(document);
}

void ProjectUndoController::record(const IconProject& before, const IconProject& after) {
  if (before == after) return;
  if (interactionFinalSnapshotToIgnore_) {
    // The echo of an ended gesture is consumed by the first change after it.
    std::optional<IconProject> final = std::move(interactionFinalSnapshotToIgnore_);
    interactionFinalSnapshotToIgnore_.reset();
    if (*final == after) return;
  }
  if (snapshotToIgnore_ && *snapshotToIgnore_ == after) {
    snapshotToIgnore_.reset();
    return;
  }
  if (interactionStart_) return;
  if (groupDepth_ > 0) {
    if (!groupStart_) groupStart_ = before;
    groupEnd_ = after;
    return;
  }
  registerStep(before, after);
}

void ProjectUndoController::beginInteraction(const IconProject& current) {
  if (interactionStart_) return;
  interactionFinalSnapshotToIgnore_.reset();
  interactionStart_ = current;
}

void ProjectUndoController::endInteraction(const IconProject& final) {
  if (!interactionStart_) return;
  IconProject start = std::move(*interactionStart_);
  interactionStart_.reset();
  if (start == final) return;
  registerStep(start, final);
  interactionFinalSnapshotToIgnore_ = final;
}

void ProjectUndoController::apply(const IconProject& project) { performStep(project); }

void ProjectUndoController::registerStep(const IconProject& before, const IconProject& after) {
  stack_.push(new SnapshotCommand(*this, before, after, projectUndoActionName(before, after)));
  dropOldestStepsPastBudget();
}

std::size_t ProjectUndoController::historyBytes() const {
  std::size_t bytes = 0;
  for (int i = 0; i < stack_.count(); ++i)
    bytes += static_cast<const SnapshotCommand*>(stack_.command(i))->cost();
  return bytes;
}

void ProjectUndoController::dropOldestStepsPastBudget() {
  // A push leaves no steps to redo, so the stack's index is its end.
  int first = stack_.count() - 1;
  std::size_t kept = static_cast<const SnapshotCommand*>(stack_.command(first))->cost();
  while (first > 0) {
    const std::size_t cost = static_cast<const SnapshotCommand*>(stack_.command(first - 1))->cost();
    if (kept + cost > historyBudget_) break;
    kept += cost;
    --first;
  }
  if (first == 0) return;
  // The stack cannot drop its oldest commands itself: it is filled again
  // with the newer ones, whose first redo writes nothing.
  std::vector<SnapshotCommand*> newer;
  for (int i = first; i < stack_.count(); ++i)
    newer.push_back(
        const_cast<SnapshotCommand*>(static_cast<const SnapshotCommand*>(stack_.command(i)))
            ->takeAgain());
  stack_.clear();
  for (SnapshotCommand* command : newer) stack_.push(command);
}

void ProjectUndoController::performStep(const IconProject& project) {
  if (!document_) return;
  // Mark the echo only when the write changes the document: a write that
  // changes nothing reports no change, and a mark left behind would swallow
  // the next real edit that happens to end at this project.
  if (document_->get() == project) return;
  snapshotToIgnore_ = project;
  document_->set(project);
}

ProjectUndoController::WriteGroup::WriteGroup(ProjectUndoController& controller)
    : controller_(controller) {
  ++controller_.groupDepth_;
}

ProjectUndoController::WriteGroup::~WriteGroup() { controller_.endGroup(); }

void ProjectUndoController::endGroup() {
  if (--groupDepth_ > 0) return;
  std::optional<IconProject> start = std::move(groupStart_);
  std::optional<IconProject> end = std::move(groupEnd_);
  groupStart_.reset();
  groupEnd_.reset();
  if (start && *start != *end) registerStep(*start, *end);
}

std::string ProjectUndoController::projectUndoActionName(const IconProject& before,
                                                         const IconProject& after) {
  const auto& old = before.layers;
  const auto& now = after.layers;
  if (now.size() > old.size()) return localizedText("Add Layer");
  if (now.size() < old.size()) return localizedText("Delete Layer");
  for (std::size_t i = 0; i < old.size(); ++i)
    if (old[i].id != now[i].id) return localizedText("Reorder Layers");
  return localizedText("Edit Design");
}

}  // namespace pictova
