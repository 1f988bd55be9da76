#include "app/DocumentReads.h"

#include <QGuiApplication>
#include <memory>

namespace pictova {

namespace fs = std::filesystem;

namespace {

// One name for a file however it is reached: through links, "..", a
// relative path. A file that cannot be found keeps the name it was given.
std::string fileKey(const fs::path& location) {
  std::error_code error;
  const fs::path canonical = fs::weakly_canonical(location, error);
  return (error ? location.lexically_normal() : canonical).string();
}

}  // namespace

DocumentReads::DocumentReads(ProjectReader readProject) : readProject_(std::move(readProject)) {
  thread_.setMaxThreadCount(1);
}

DocumentReads::~DocumentReads() {
  if (!queue_.empty()) QGuiApplication::restoreOverrideCursor();
}

void DocumentReads::read(const fs::path& location, Then then) {
  std::string key = fileKey(location);
  auto [pending, isNew] = pending_.try_emplace(key, Pending{location, {}});
  pending->second.waiting.push_back(std::move(then));
  if (!isNew) return;
  queue_.push_back(std::move(key));
  if (queue_.size() > 1) return;
  QGuiApplication::setOverrideCursor(Qt::BusyCursor);
  startFirst();
}

void DocumentReads::startFirst() {
  const fs::path location = pending_.at(queue_.front()).location;
  thread_.start([this, readProject = readProject_, location] {
    auto result = std::make_shared<Result>();
    result->location = location;
    try {
      result->project = readProject(location);
    } catch (...) {
      // Memory running out included: a file too large to hold is refused
      // like any other, and the program goes on.
      result->error = std::current_exception();
    }
    // Queued to this object, which waits for this thread before it goes.
    QMetaObject::invokeMethod(
        this, [this, result] { finish(*result); }, Qt::QueuedConnection);
  });
}

void DocumentReads::finish(const Result& result) {
  const std::vector<Then> waiting = std::move(pending_.extract(queue_.front()).mapped().waiting);
  queue_.pop_front();
  // The next file is read while this one's window is built.
  if (queue_.empty())
    QGuiApplication::restoreOverrideCursor();
  else
    startFirst();
  for (const Then& then : waiting) then(result);
}

}  // namespace pictova
