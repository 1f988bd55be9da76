#include "export-ui/ExportFileCount.h"

#include <QPointer>
#include <memory>

#include "export/IconExporter.h"

namespace pictova {

ExportFileCount::ExportFileCount(Counter counter, BackgroundRunner runInBackground, QObject* parent)
    : QObject(parent),
      counter_(counter ? std::move(counter) : &IconExporter::expectedFileCount),
      runInBackground_(std::move(runInBackground)) {}

void ExportFileCount::request(const IconProject& project, const ExportTargetSet& targets) {
  if (wanted_ && wanted_->project == project && wanted_->targets == targets) return;
  wanted_ = std::make_shared<const Request>(Request{project, targets});
  files_.reset();
  if (!running_) start();  // else once the count under way is back
}

void ExportFileCount::start() {
  running_ = true;
  auto counted = std::make_shared<std::optional<std::int64_t>>();
  runInBackground_(
      [counter = counter_, request = wanted_, counted] {
        try {
          *counted = counter(request->project, request->targets);
        } catch (...) {
          // No count to show: the button reads "Export" and the export
          // itself reports what is wrong.
        }
      },
      [self = QPointer<ExportFileCount>(this), request = wanted_, counted] {
        if (!self) return;  // the sheet closed while the count went on
        self->running_ = false;
        if (self->wanted_ != request) return self->start();
        self->files_ = *counted;
        emit self->counted();
      });
}

}  // namespace pictova
