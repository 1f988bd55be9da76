/*
 * Lets tests drive a real LayerSidebar without an editor, real delays or real thumbnail rendering.
 * SidebarHarness owns the values the sidebar is bound to, and its callbacks write edits back into
 * them while logging what was asked for. Delays go through ManualTimers and run when the test
 * calls fireAll, and thumbnail requests wait until the test calls their stored completion. A test
 * that changes the values directly calls refresh afterwards to have the sidebar take them up.
 */
#pragma once

#include <QAbstractItemView>
#include <QCoreApplication>
#include <functional>
#include <memory>
#include <vector>

#include "layers/LayerListModel.h"
#include "layers/LayerListView.h"
#include "layers/LayerRowDelegate.h"
#include "layers/LayerSidebar.h"
#include "layers/LayerTestSupport.h"
#include "layers/RestartableTimer.h"

namespace pictova::test {

// Delays that fire only when the test says so.
class ManualTimers {
 public:
  // State shared by a Timer and the ManualTimers that made it, so it outlives whichever of the two
  // goes first.
  struct Pending {
    std::function<void()> fire;
    bool isActive = false;
  };

  RestartableTimerFactory factory() {
    // The factory captures this, so the ManualTimers must stay at its address for as long as
    // timers may be created.
    return [this] {
      pending_.push_back(std::make_shared<Pending>());
      return std::make_unique<Timer>(pending_.back(), starts_);
    };
  }

  // Fires every delay still running.
  void fireAll() {
    for (const auto& timer : pending_)
      if (timer->isActive) {
        // Cleared before the call, so the delay already counts as finished inside its callback. A
        // second fireAll does not run it again unless start was called in between.
        timer->isActive = false;
        timer->fire();
      }
  }

  // Counts calls to start on all timers made here, restarts of a running one included.
  int starts() const { return *starts_; }

 private:
  class Timer : public RestartableTimer {
   public:
    Timer(std::shared_ptr<Pending> pending, std::shared_ptr<int> starts)
        : pending_(std::move(pending)), starts_(std::move(starts)) {}
    // The Pending stays in the list after its timer is gone. Without this, fireAll could run a
    // callback whose owner has been destroyed.
    ~Timer() override { pending_->isActive = false; }
    // The duration is ignored. Starting a running timer replaces its callback, so two starts
    // followed by fireAll run the second callback once, while starts() grows by two.
    void start(std::chrono::milliseconds, std::function<void()> fire) override {
      pending_->fire = std::move(fire);
      pending_->isActive = true;
      ++*starts_;
    }
    void stop() override { pending_->isActive = false; }

   private:
    std::shared_ptr<Pending> pending_;
    std::shared_ptr<int> starts_;
  };

  std::vector<std::shared_ptr<Pending>> pending_;
  std::shared_ptr<int> starts_ = std::make_shared<int>(0);
};

// A sidebar on plain values standing in for the editor: every edit is
// applied to them and recorded.
struct SidebarHarness {
  IconProject project;
  LayerSelection selection;
  std::set<Uuid> isolation;
  std::vector<LayerEdit> edits;
  std::vector<std::pair<std::vector<DroppedFile>, std::size_t>> imports;
  ManualTimers timers;
  // The thumbnail renders asked for, answered by the test.
  std::vector<std::pair<Uuid, LayerThumbnails::Completion>> thumbnailRenders;
  // Declared last and so destroyed first, while the values, logs and timers its callbacks use
  // still exist.
  std::unique_ptr<LayerSidebar> sidebar;

  // The callbacks capture this, so a harness must not be moved once it is built.
  explicit SidebarHarness(IconProject start) : project(std::move(start)) {
    sidebar = std::make_unique<LayerSidebar>(LayerSidebar::Inputs{
        .project = Binding<IconProject>::of(project),
        .selection = Binding<LayerSelection>::of(selection),
        .isolatedLayerIDs = Binding<std::set<Uuid>>::of(isolation),
        .applyEdit =
            [this](const LayerEdit& edit) {
              // The edit is logged whole, then just the parts it carries are applied. An edit with
              // a selection alone leaves project and isolation untouched.
              edits.push_back(edit);
              if (edit.project) project = *edit.project;
              if (edit.selection) selection = *edit.selection;
              if (edit.isolation) isolation = *edit.isolation;
            },
        .addLayer = [](LayerKind) {},
        .importArtwork = [] {},
        .importFiles = [this](std::vector<DroppedFile> files,
                              std::size_t index) { imports.emplace_back(std::move(files), index); },
        .windowID = QStringLiteral("window-1"),
        .renderThumbnail =
            [this](IconLayer layer, std::int64_t, CancellationToken,
                   LayerThumbnails::Completion done) {
              // Keeps the id and the completion without answering, so a layer has no thumbnail
              // until the test supplies one.
              thumbnailRenders.emplace_back(layer.id, std::move(done));
            },
        .thumbnailTimers = timers.factory()});
    sidebar->resize(300, 700);
    sidebar->show();
    QCoreApplication::processEvents();  // lays the list out
  }

  LayerListView& list() const { return *sidebar->listView(); }
  const LayerListModel& model() const { return *list().layerModel(); }

  std::vector<std::string> listedNames() const {
    std::vector<std::string> names;
    for (int row = 0; row < model().rowCount(); ++row) names.push_back(model().row(row).layer->name);
    return names;
  }

  // The row of the layer in the viewport's coordinates.
  QRect rowRect(const std::string& name) const {
    for (int row = 0; row < model().rowCount(); ++row)
      if (model().row(row).layer->name == name) return list().visualRect(model().index(row));
    // A layer that is filtered out has no row either. Throwing names the layer in the failure,
    // where an empty rectangle would send later clicks to the wrong place.
    throw std::runtime_error("no row named " + name);
  }

  void refresh() { sidebar->refresh(); }
};

}  // namespace pictova::test
