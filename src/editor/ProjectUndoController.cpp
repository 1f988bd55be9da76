#include "editor/ProjectUndoController.h"

#include <QUndoCommand>

#include "model/LocalizedText.h"

namespace pictova {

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
        after_(std::move(after)) {}

  void undo() override { controller_.performStep(before_); }
  void redo() override {
    if (pushed_) controller_.performStep(after_);
    pushed_ = true;
  }

 private:
  ProjectUndoController& controller_;
  IconProject before_;
  IconProject after_;
  bool pushed_ = false;
};

ProjectUndoController::ProjectUndoController(QObject* parent) : QObject(parent) {}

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
