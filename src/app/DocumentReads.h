#pragma once

#include <QObject>
#include <QThreadPool>
#include <deque>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "model/IconProject.h"
#include "model/PictovaDocument.h"

namespace pictova {

// The project files being read for opening. A large document takes seconds
// to read and decode, so each is read away from the UI thread and the windows
// go on meanwhile; the pointer shows the program busy until the last read
// ends. Files are read one at a time, in the order asked for: windows open in
// that order, and reading costs many times a file's size in memory. A file
// asked for again while it waits or is read is read once, and every request
// for it gets the one result.
class DocumentReads : public QObject {
  Q_OBJECT

 public:
  // What one read gave: the project, or the exception that refused it.
  struct Result {
    std::filesystem::path location;
    std::optional<IconProject> project;
    std::exception_ptr error;
  };
  using Then = std::function<void(const Result&)>;
  // Reads a project for opening; throws on failure.
  using ProjectReader = std::function<IconProject(const std::filesystem::path&)>;

  explicit DocumentReads(ProjectReader readProject = PictovaDocument::readProject);
  ~DocumentReads() override;

  // Reads the document at `location` (a package folder or a single-file
  // project) and hands the result to `then` on the UI thread. Nothing is
  // handed over once this object is gone.
  void read(const std::filesystem::path& location, Then then);

 private:
  struct Pending {
    std::filesystem::path location;
    std::vector<Then> waiting;
  };

  // Starts reading the first file in the queue.
  void startFirst();
  void finish(const Result& result);

  ProjectReader readProject_;
  // By one name for each file, so a file asked for under another name joins
  // its read; thousands of requests (another program may send any number)
  // each cost a look-up.
  std::map<std::string, Pending> pending_;
  std::deque<std::string> queue_;  // in the order asked for; the first is being read
  // Reads on a thread of its own, not the shared pool, which a forked
  // process inherits without its threads. Gone first, after the running read.
  QThreadPool thread_;
};

}  // namespace pictova
