#pragma once

#include <QObject>
#include <QUndoStack>
#include <optional>
#include <string>

#include "model/IconProject.h"
#include "ui/Binding.h"

namespace pictova {

// Turns changes of one window's project into named steps on its undo stack.
// Every step holds the whole project before and after the change (the two
// share every layer list, layer and image the change left alone, so a step
// costs what it changed); undoing writes the earlier project back. The controller tells its own writes (undo, redo, recovery) apart from
// real edits, and makes one step of a gesture or of an action that writes
// several times. The history is bounded by the memory its steps hold: past
// the budget the oldest steps go, but never the newest one.
class ProjectUndoController : public QObject {
  Q_OBJECT

 public:
  static constexpr std::size_t defaultHistoryBudget = std::size_t(256) << 20;

  explicit ProjectUndoController(QObject* parent = nullptr,
                                 std::size_t historyBudget = defaultHistoryBudget);
  ~ProjectUndoController() override;

  QUndoStack& undoStack() { return stack_; }

  // Where undo, redo and apply write. Without a document (the window is
  // gone) a performed step still moves along the stack but writes nothing.
  void setDocument(std::optional<Binding<IconProject>> document);

  // One change of the document, as the change pipeline saw it.
  void record(const IconProject& before, const IconProject& after);

  // A continuous gesture: its writes become one step from the project at
  // its start to the project at its end. A second begin while one is open
  // keeps the first start.
  void beginInteraction(const IconProject& current);
  void endInteraction(const IconProject& final);
  bool isInteracting() const { return interactionStart_.has_value(); }

  // Writes the project without creating a step (crash recovery).
  void apply(const IconProject& project);

  // Collects every change recorded while it lives into one step. Groups nest;
  // the outermost one registers the step when it ends.
  class [[nodiscard]] WriteGroup {
   public:
    explicit WriteGroup(ProjectUndoController& controller);
    ~WriteGroup();
    WriteGroup(const WriteGroup&) = delete;
    WriteGroup& operator=(const WriteGroup&) = delete;

   private:
    ProjectUndoController& controller_;
  };
  WriteGroup groupWrites() { return WriteGroup(*this); }

  // The bytes the steps on the stack hold, about.
  std::size_t historyBytes() const;

  // "Add Layer", "Delete Layer", "Reorder Layers" or "Edit Design", localized.
  static std::string projectUndoActionName(const IconProject& before, const IconProject& after);

 private:
  class SnapshotCommand;

  void registerStep(const IconProject& before, const IconProject& after);
  void dropOldestStepsPastBudget();
  void performStep(const IconProject& project);
  void endGroup();

  const std::size_t historyBudget_;
  QUndoStack stack_;
  std::optional<Binding<IconProject>> document_;
  std::optional<IconProject> snapshotToIgnore_;
  std::optional<IconProject> interactionStart_;
  std::optional<IconProject> interactionFinalSnapshotToIgnore_;
  int groupDepth_ = 0;
  std::optional<IconProject> groupStart_;
  std::optional<IconProject> groupEnd_;
};

}  // namespace pictova
