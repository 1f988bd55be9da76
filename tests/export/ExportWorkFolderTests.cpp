#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "export/ExportTestSupport.h"
#include "export/IconExporter.h"
#include "model/Uuid.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::sampleProject;
using testing::TemporaryDirectory;

// Another process working in `folder`: it creates and locks it as an export
// does, and holds it until killed.
pid_t holdInAnotherProcess(const fs::path& folder) {
  int ready[2];
  if (::pipe(ready) != 0) return -1;
  const pid_t child = ::fork();
  if (child == 0) {
    // Only system calls after fork: other threads may hold the allocator.
    ::mkdir(folder.c_str(), 0777);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    const char done = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
    if (::write(ready[1], &done, 1) != 1) ::_exit(1);
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char done = 'n';
  if (child < 0 || ::read(ready[0], &done, 1) != 1 || done != 'y') {
    ::close(ready[0]);
    return -1;
  }
  ::close(ready[0]);
  return child;
}

// Work folders of killed exports go at the next export into the same
// destination; one whose export still runs stays until its owner is gone.
TEST(ExportWorkFolderTests, AbandonedWorkFoldersGoAtTheNextExportLiveOnesStay) {
  TemporaryDirectory destination;
  const auto killed = destination.path() / (".pictova-export-" + Uuid::generate().text());
  fs::create_directories(killed / "Sunrise Assets" / "PNG");
  std::ofstream(killed / "Sunrise Assets" / "PNG" / "half.png") << "partial";
  const auto running = destination.path() / (".pictova-export-" + Uuid::generate().text());
  const pid_t owner = holdInAnotherProcess(running);
  ASSERT_GT(owner, 0);

  IconExporter::exportProject(sampleProject(), {ExportTarget::png}, destination.path());
  EXPECT_FALSE(fs::exists(killed));
  EXPECT_TRUE(fs::is_directory(running));

  ::kill(owner, SIGKILL);
  ::waitpid(owner, nullptr, 0);
  IconExporter::exportProject(sampleProject(), {ExportTarget::png}, destination.path());
  EXPECT_FALSE(fs::exists(running));
  // Only the two packages are left.
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(destination.path())) ++entries;
  EXPECT_EQ(entries, 2u);
}

}  // namespace
}  // namespace pictova
