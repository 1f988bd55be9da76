#pragma once

#include <QObject>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "model/ExportTarget.h"
#include "model/IconProject.h"
#include "ui/BackgroundRunner.h"

namespace pictova {

// The number of files an export of a project's targets writes, counted away
// from the UI thread: planning a large project's export takes a while, and
// the export sheet stays usable meanwhile. Only the newest project is
// counted; counted() says when its count has arrived.
class ExportFileCount : public QObject {
  Q_OBJECT

 public:
  using Counter = std::function<std::int64_t(const IconProject&, const ExportTargetSet&)>;

  // The core's count by default.
  explicit ExportFileCount(Counter counter = {}, BackgroundRunner runInBackground = runOnThreadPool,
                           QObject* parent = nullptr);

  // Counts for this project and these targets, unless that is the count
  // already known or on its way.
  void request(const IconProject& project, const ExportTargetSet& targets);
  // The newest request's count; none until it arrives.
  const std::optional<std::int64_t>& files() const { return files_; }

 signals:
  void counted();

 private:
  struct Request {
    IconProject project;
    ExportTargetSet targets;
  };

  void start();

  Counter counter_;
  BackgroundRunner runInBackground_;
  std::shared_ptr<const Request> wanted_;
  std::optional<std::int64_t> files_;
  bool running_ = false;
};

}  // namespace pictova
