/*
 * Gives the colour library tests a session and sheet model that run without dialogs or a screen.
 * LibraryFixture joins the real session and model to two fakes: one answers file questions from
 * preset paths, the other holds a screen pick until the test completes it. The session's callbacks
 * write to a log, so a test can also prove that nothing was reported.
 */
#pragma once

#include <QApplication>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "colorlibrary/ColorLibrarySession.h"
#include "colorlibrary/ColorLibrarySheetModel.h"
#include "colors/ScreenColorSampler.h"
#include "ui/DocumentFileChooser.h"

namespace pictova::testing {

// Lets the work the library queued for the event loop run.
inline void drainQueuedWork() {
  // Repeats the pass because a queued job may queue another one that the same pass does not reach.
  for (int i = 0; i < 3; ++i) QApplication::processEvents();
}

// A new id per call means two swatches of the same name and colour are still unequal; keep the
// result if a test compares by id.
inline ProjectColorSwatch swatch(std::string name, RGBAColor color = {0, 0, 0, 1}) {
  return {Uuid::generate(), std::move(name), color};
}

inline IconGradient gradientNamed(std::string name) {
  IconGradient gradient = IconGradient::makeDefault();
  gradient.name = std::move(name);
  return gradient;
}

// Answers the file dialogs with what the test set, and notes the suggested name.
struct FakePaletteFiles : DocumentFileChooser {
  // Both paths start empty, which counts as a cancelled dialog until a test sets them.
  std::optional<std::filesystem::path> toImport;
  std::optional<std::filesystem::path> exportTo;
  std::string suggestedName;
  std::optional<std::filesystem::path> chooseFileToImport(QWidget*) override { return toImport; }
  std::optional<std::filesystem::path> chooseExportDestination(QWidget*,
                                                               const std::string& name) override {
    suggestedName = name;
    return exportTo;
  }
};

// A screen pick the test answers by hand.
struct FakeSampler : ScreenColorSampler {
  int picks = 0;
  Result pending;
  // Stores the callback without running it. A test must start a pick before it calls pending,
  // since an empty std::function throws when called.
  void pick(Result done) override {
    ++picks;
    pending = std::move(done);
  }
};

// A session with recording callbacks and a sheet model on it.
struct LibraryFixture {
  explicit LibraryFixture(ProjectColorPalette palette = {},
                          std::vector<IconGradient> gradients = {},
                          std::vector<ProjectColorMap> maps = {})
      : session(std::move(palette), std::move(maps), std::move(gradients)) {
    // The callbacks are set in the constructor's body, when all members exist, including calls,
    // which is declared last. They capture this, so a fixture must not be copied or moved.
    session.onPaletteChange = [this](const ProjectColorPalette&) { calls.push_back("palette"); };
    session.onLibraryChange = [this](const ProjectColorPalette&, std::vector<ProjectColorMap>,
                                     std::vector<IconGradient>) { calls.push_back("library"); };
    // Runs after the callbacks are in place, so a report caused by the first selection would show
    // up in calls.
    model.selectFirstItems();
  }

  const std::vector<ProjectColorSwatch>& colors() const { return session.palette().colors; }
  const std::vector<IconGradient>& gradients() const { return session.gradients(); }
  std::vector<std::string> names() const {
    std::vector<std::string> out;
    for (const auto& s : colors()) out.push_back(s.name);
    return out;
  }
  std::vector<std::string> gradientNames() const {
    std::vector<std::string> out;
    for (const auto& g : gradients()) out.push_back(g.name);
    return out;
  }

  // The order of these members matters: the model's initialiser uses session, files and sampler,
  // so they have to be declared above it. The shared pointers let a test steer the same fakes the
  // model holds.
  ColorLibrarySession session;
  std::shared_ptr<FakePaletteFiles> files = std::make_shared<FakePaletteFiles>();
  std::shared_ptr<FakeSampler> sampler = std::make_shared<FakeSampler>();
  ColorLibrarySheetModel model{session, files, sampler};
  std::vector<std::string> calls;
};

}  // namespace pictova::testing
