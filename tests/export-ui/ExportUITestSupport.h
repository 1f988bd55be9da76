#pragma once

#include <QCoreApplication>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "export-ui/FileRevealer.h"
#include "export/ExportProgressReporter.h"
#include "export-ui/FolderChooser.h"
#include "model/IconProject.h"

namespace pictova::test {

// A shape well inside the artboard and the Android safe zone.
inline IconLayer shapeLayer(const std::string& name, double size = 400) {
  IconLayer layer;
  layer.name = name;
  layer.kind = LayerKind::shape;
  layer.transform = {512, 512, size, size, 0};
  return layer;
}

inline IconProject projectWith(std::vector<IconLayer> layers, ExportTargetSet targets) {
  IconProject project;
  project.layers = std::move(layers);
  project.targetOutputs = std::move(targets);
  return project;
}

// Remembers what it was asked to reveal.
class RecordingRevealer : public FileRevealer {
 public:
  void reveal(const std::filesystem::path& item) override { revealed.push_back(item); }
  std::vector<std::filesystem::path> revealed;
};

// Answers folder dialogs from a queue; an empty queue is a cancelled dialog.
class QueuedFolderChooser : public FolderChooser {
 public:
  std::optional<std::filesystem::path> chooseFolder(QWidget*) override {
    if (answers.empty()) return std::nullopt;
    auto answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<std::filesystem::path> answers;
};

// Runs the event loop until `done` holds or 60 seconds have passed.
inline bool processEventsUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (!done() && std::chrono::steady_clock::now() < deadline)
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  return done();
}

// An engine that works until it is asked to stop, as the core engine does
// between files.
inline ExportResult workUntilStopped(const IconProject&, const ExportTargetSet&,
                                     const std::filesystem::path&) {
  while (true) {
    ExportProgressReporter::current()->advance("icon.png", 1);
    ExportProgressReporter::checkCancellation();
    std::this_thread::yield();
  }
}

}  // namespace pictova::test
