#pragma once

#include <QObject>
#include <QString>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <variant>

#include "export-ui/FileRevealer.h"
#include "export-ui/ProgressMailbox.h"
#include "export/ExportProgress.h"
#include "export/ExportProgressReporter.h"
#include "export/ExportResult.h"
#include "model/ExportTarget.h"
#include "model/IconProject.h"

namespace pictova {

// The export sheet's background export: runs the engine on its own thread
// with a copy of the project and folder taken at the start, brings the newest
// progress back to the UI thread, and on success reveals the new package.
// Every state change and signal happens on the thread that owns the run.
// A running export can be asked to stop; it then ends as a failure and
// leaves nothing in the destination.
class ExportRun : public QObject {
  Q_OBJECT

 public:
  // Writes the packages for `targets` into the folder, reporting to the
  // reporter bound on the calling thread; throws on failure.
  using Engine = std::function<ExportResult(const IconProject&, const ExportTargetSet&,
                                            const std::filesystem::path&)>;

  // The core export engine.
  static Engine coreEngine();

  ExportRun(Engine engine, FileRevealer& revealer, QObject* parent = nullptr);
  // Stops a running export and waits for it: its thread is never abandoned.
  ~ExportRun() override;

  // Exports a copy of `project` for its target set into a copy of
  // `destination`. Does nothing without a destination or while an export runs.
  void start(const IconProject& project, const std::optional<std::filesystem::path>& destination);
  // Blocks until a running export's thread has ended; its outcome is applied
  // when the event loop next runs.
  void wait();
  // Asks a running export to stop at its next file; its failure follows.
  void cancel();
  // Stops a running export, waits for it and applies its outcome now: on
  // return nothing runs and the work folder is gone.
  void stop();

  bool isExporting() const { return isExporting_; }
  // The newest progress, counted in the files the export writes.
  const std::optional<ExportProgress>& progress() const { return progress_; }
  const std::optional<std::string>& error() const { return error_; }

 signals:
  void progressChanged();
  // The package has been revealed; `message` is the text for the editor.
  void succeeded(const QString& message);
  void failed(const QString& error);

 private:
  // Applies the ended run's outcome once (waiting for its thread first).
  void applyOutcome();
  void finish(const ExportResult& result);
  void fail(const std::string& message);

  Engine engine_;
  FileRevealer& revealer_;
  ProgressMailbox mailbox_;
  std::shared_ptr<ExportProgressReporter> reporter_;
  std::thread worker_;
  std::uint64_t runNumber_ = 0;  // the latest run; an earlier one's outcome is dropped
  std::optional<std::variant<ExportResult, std::string>> outcome_;
  bool isExporting_ = false;
  std::int64_t plannedFiles_ = 0;
  std::optional<ExportProgress> progress_;
  std::optional<std::string> error_;
};

}  // namespace pictova
