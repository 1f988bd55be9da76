#include "export-ui/ExportRun.h"

#include <QMetaObject>
#include <algorithm>
#include <exception>
#include <utility>
#include <variant>

#include "export-ui/ExportTargetList.h"
#include "export/ExportProgressReporter.h"
#include "export/IconExporter.h"
#include "model/LocalizedText.h"
#include "render/FreedMemory.h"

namespace pictova {

namespace {

// The engine counts progress in its own units (one per rendered image and a
// few per package); the sheet promised files, so the count is shown in files
// and ends at the number on the button.
ExportProgress inFiles(ExportProgress progress, std::int64_t files) {
  const std::int64_t units = std::max<std::int64_t>(progress.totalUnits, 1);
  progress.completedUnits =
      std::clamp<std::int64_t>(progress.completedUnits, 0, units) * files / units;
  progress.totalUnits = files;
  return progress;
}

}  // namespace

ExportRun::Engine ExportRun::coreEngine() { return &IconExporter::exportProject; }

ExportRun::ExportRun(Engine engine, FileRevealer& revealer, QObject* parent)
    : QObject(parent),
      engine_(std::move(engine)),
      revealer_(revealer),
      mailbox_(this, [this](const ExportProgress& progress) {
        // A report still in the mailbox when the run ended is stale.
        if (!isExporting_) return;
        progress_ = inFiles(progress, plannedFiles_);
        emit progressChanged();
      }) {}

ExportRun::~ExportRun() {
  cancel();
  wait();
}

void ExportRun::wait() {
  if (worker_.joinable()) worker_.join();
}

void ExportRun::cancel() {
  if (reporter_) reporter_->cancel();
}

void ExportRun::start(const IconProject& project,
                      const std::optional<std::filesystem::path>& destination) {
  if (!destination || isExporting_) return;
  wait();  // the previous run's thread has ended; release it
  const ExportTargetSet targets = ExportTargetList::targetSet(project);
  const std::int64_t units = IconExporter::expectedProgressUnits(project, targets);
  plannedFiles_ = IconExporter::expectedFileCount(project, targets);
  isExporting_ = true;
  error_.reset();
  progress_ = ExportProgress{ExportStage::preparing, {}, 0, plannedFiles_};
  emit progressChanged();

  reporter_ = std::make_shared<ExportProgressReporter>(
      units, [this](const ExportProgress& progress) { mailbox_.post(progress); });
  const std::uint64_t run = ++runNumber_;
  worker_ = std::thread([this, run, project, targets, folder = *destination, reporter = reporter_] {
    std::variant<ExportResult, std::string> outcome;
    try {
      ExportProgressReporter::Binding binding(*reporter);
      outcome = engine_(project, targets, folder);
    } catch (const std::exception& error) {
      outcome = std::string(error.what());
    } catch (...) {
      outcome = localizedText("The export failed for an unknown reason.");
    }
    outcome_ = std::move(outcome);  // read only after joining this thread
    // The export's images and buffers are gone; their memory goes back too.
    returnFreedMemory();
    QMetaObject::invokeMethod(
        this,
        [this, run] {
          if (run == runNumber_) applyOutcome();  // not applied by stop() already
        },
        Qt::QueuedConnection);
  });
}

void ExportRun::stop() {
  cancel();
  applyOutcome();
}

void ExportRun::applyOutcome() {
  wait();
  if (!outcome_) return;
  const auto outcome = std::exchange(outcome_, std::nullopt);
  if (const auto* result = std::get_if<ExportResult>(&*outcome))
    finish(*result);
  else
    fail(std::get<std::string>(*outcome));
}

void ExportRun::finish(const ExportResult& result) {
  revealer_.reveal(result.location);
  isExporting_ = false;
  emit succeeded(QString::fromStdString(
      localizedFormat("Exported %@ assets", {std::to_string(result.files)})));
}

void ExportRun::fail(const std::string& message) {
  error_ = message;
  isExporting_ = false;
  progress_.reset();
  emit progressChanged();
  emit failed(QString::fromStdString(message));
}

}  // namespace pictova
