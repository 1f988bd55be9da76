#pragma once

#include <QSettings>
#include <QTemporaryDir>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "editor/EditorView.h"
#include "editor/RecoveryWorker.h"
#include "model/ProjectRecoveryStore.h"
#include "ui/ManualTimers.h"

namespace pictova::testing {

// A layer with a name, so failures say which one.
inline IconLayer namedLayer(const std::string& name, LayerKind kind = LayerKind::shape) {
  IconLayer layer;
  layer.name = name;
  layer.kind = kind;
  return layer;
}

inline IconProject projectWithLayers(std::initializer_list<const char*> names) {
  IconProject project;
  for (const char* name : names) project.layers.push_back(namedLayer(name));
  return project;
}

// A recovery folder of its own, a worker of its own and timers the test moves.
class RecoverySetup {
  // Declared first, so the worker has finished before the folder goes.
  QTemporaryDir folder_;

 public:
  std::filesystem::path dataFolder() const { return folder_.path().toStdString(); }
  std::shared_ptr<const ProjectRecoveryStore> store() const { return store_; }
  std::filesystem::path recoveryFolder() const { return *store_->recoveryFolder(); }
  ProjectRecoveryController::Environment environment() {
    return {store_, timers.factory(), &worker, nullptr};
  }
  // Column widths in a settings file of this folder, shared by its editors.
  std::shared_ptr<EditorColumnWidths> widths() {
    if (!widths_)
      widths_ = std::make_shared<EditorColumnWidths>(std::make_shared<QSettings>(
          QString::fromStdString((dataFolder() / "settings.ini").string()), QSettings::IniFormat));
    return widths_;
  }
  EditorView::Environment editorEnvironment() {
    return {environment(), widths(), timers.factory()};
  }
  std::filesystem::path snapshotFile(const Uuid& id) const {
    return recoveryFolder() / (id.text() + ".json");
  }
  bool hasSnapshot(const Uuid& id) {
    worker.waitUntilIdle();
    return std::filesystem::exists(snapshotFile(id));
  }
  std::optional<ProjectRecoverySnapshot> readSnapshot(const Uuid& id) {
    worker.waitUntilIdle();
    return store_->latestRecoverySnapshot(
        [&](const ProjectRecoverySnapshot& snapshot) { return snapshot.id == id; });
  }

  ManualTimers timers;

 private:
  std::shared_ptr<const ProjectRecoveryStore> store_ =
      std::make_shared<ProjectRecoveryStore>(ProjectRecoveryStore::Environment{dataFolder(), {}});
  std::shared_ptr<EditorColumnWidths> widths_;

 public:
  RecoveryWorker worker;
};

// An editor on a document the test holds, untitled until given a location.
class EditorHarness {
 public:
  explicit EditorHarness(RecoverySetup& recovery, IconProject project = {},
                         std::optional<std::filesystem::path> file = std::nullopt)
      : document(std::move(project)),
        location(std::move(file)),
        editor(
            Binding<IconProject>::of(document), [this] { return location; },
            recovery.editorEnvironment()) {
    editor.handleAppear();
  }

  IconProject document;
  std::optional<std::filesystem::path> location;
  EditorView editor;
};

}  // namespace pictova::testing
