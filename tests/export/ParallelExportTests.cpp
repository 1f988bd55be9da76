/*
 * Checks that exporting on many threads gives the same outcome as exporting on one. The same plan
 * or project is run under a thread limit of one and again under a higher limit, and the files,
 * bytes, failures and order of written files are compared. Further tests look at the render pool
 * directly: which requests share one image, and how long its bytes stay readable after requests
 * are released. The one-thread run serves as the reference, so most expectations need no stored
 * images.
 */
#include <gtest/gtest.h>
#include <oneapi/tbb/global_control.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>

#include "export/ExportExecutor.h"
#include "export/ExportRenderPool.h"
#include "export/ExportTestSupport.h"
#include "export/IconExporter.h"
#include "fixtures/FullExportProject.h"
#include "model/Error.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryDirectory;

// Runs `work` with renders limited to `threads` threads (1: no thread but
// the caller's).
template <class Work>
auto withThreads(std::size_t threads, Work work) {
  // The limit holds while this object lives. The work has to finish inside the call, since
  // anything still running afterwards would no longer be limited.
  tbb::global_control limit(tbb::global_control::max_allowed_parallelism, threads);
  return work();
}

// hardware_concurrency may return 0, and small machines report 1 or 2; the lower bound of 4 still
// asks for several threads there.
std::size_t manyThreads() { return std::max(4u, std::thread::hardware_concurrency()); }

// Exports the project with one thread and with many; files and bytes must
// match. Returns the number of files written.
std::int64_t expectSameAsOneThreadRun(const IconProject& project, const ExportTargetSet& targets) {
  // Separate folders keep the second export from meeting files of the first.
  TemporaryDirectory serialFolder, parallelFolder;
  const auto serial = withThreads(
      1, [&] { return IconExporter::exportProject(project, targets, serialFolder.path()); });
  const auto parallel = withThreads(manyThreads(), [&] {
    return IconExporter::exportProject(project, targets, parallelFolder.path());
  });
  EXPECT_EQ(parallel.files, serial.files);
  const auto serialFiles = testing::snapshot(serial.location);
  const auto parallelFiles = testing::snapshot(parallel.location);
  // Equal counts, together with finding each serial file in the parallel result below, mean that
  // the parallel run has no extra files either.
  EXPECT_EQ(parallelFiles.size(), serialFiles.size());
  for (const auto& [path, bytes] : serialFiles) {
    const auto other = parallelFiles.find(path);
    if (other == parallelFiles.end()) {
      ADD_FAILURE() << path;
      // Skips the comparison, since there is no entry to read the bytes from.
      continue;
    }
    // EXPECT_TRUE on the comparison keeps whole images out of the failure output, which EXPECT_EQ
    // would print.
    EXPECT_TRUE(other->second == bytes) << path;
  }
  return serial.files;
}

TEST(ParallelExport, FullExportIsByteIdenticalToAOneThreadRun) {
  // Two nearly empty exports would also match; the lower bound makes sure that there was enough
  // work to spread over threads.
  EXPECT_GT(expectSameAsOneThreadRun(testing::fullExportProject(), allExportTargets()), 100);
}

// Text larger than FreeType draws once put shared font state into error on
// whichever thread met it first.
TEST(ParallelExport, HugeTextExportsAsOnOneThread) {
  IconProject project = testing::fullExportProject();
  IconLayer text;
  text.kind = LayerKind::text;
  text.text = "Huge";
  // Large enough to reach the FreeType limit, while the layer's box stays an ordinary 400 by 400
  // in the centre.
  text.fontSize = 70000;
  text.transform = {512, 512, 400, 400, 0};
  project.layers.push_back(text);
  expectSameAsOneThreadRun(project, {ExportTarget::png, ExportTarget::android});
}

// The request shares ownership of the project. A pixel size of 0 or below is how the tests below
// obtain a render that fails.
RenderRequest request(std::int64_t pixelSize, std::string fileName,
                      std::shared_ptr<const IconProject> source) {
  RenderRequest r;
  r.source = std::move(source);
  r.pixelSize = pixelSize;
  r.flags.drawBackground = true;
  r.fileName = std::move(fileName);
  return r;
}

// The description of what the plan's run throws; empty when it succeeds.
std::string failureOf(const ExportPlan& plan, const fs::path& folder) {
  try {
    // Only Error is turned into text; another exception type leaves this function and fails the
    // test.
    ExportExecutor::run(plan, folder);
  } catch (const Error& error) {
    return error.description();
  }
  return {};
}

TEST(ParallelExport, TheFailureEarliestInPlanOrderIsReported) {
  const auto project = std::make_shared<const IconProject>(testing::fullExportProject());
  struct Case {
    const char* label;
    std::function<void(ExportPlan&)> failures;
    std::string expectedFragment;
  };
  const Case cases[] = {
      {"two renders fail",
       [&](ExportPlan& plan) {
         // Neither size can be drawn. With many threads the second render may fail before the
         // first, yet the first is the one to report.
         plan.writeImage("first.png", request(0, "first.png", project));
         plan.writeImage("second.png", request(-1, "second.png", project));
       },
       "Could not render first.png."},
      {"a write fails before a render that fails",
       [&](ExportPlan& plan) {
         // The folder does not exist, so this write fails. The render after it may already have
         // failed on another thread but comes later in the plan.
         plan.writeText("no such folder/notes.txt", "text");
         plan.writeImage("late.png", request(0, "late.png", project));
       },
       "notes.txt"},
  };
  for (const Case& c : cases) {
    ExportPlan plan;
    // A slow first image keeps the walk behind the threads that run ahead.
    plan.writeImage("big.png", request(1024, "big.png", project));
    c.failures(plan);
    // Thread timing differs from run to run, so one lucky attempt proves little. New folders each
    // time keep earlier output from counting.
    for (int attempt = 0; attempt < 3; ++attempt) {
      TemporaryDirectory serialFolder, parallelFolder;
      const auto serial = withThreads(1, [&] { return failureOf(plan, serialFolder.path()); });
      const auto parallel =
          withThreads(manyThreads(), [&] { return failureOf(plan, parallelFolder.path()); });
      // An empty text means that the reference run succeeded, and comparing against it would be
      // pointless.
      ASSERT_FALSE(serial.empty()) << c.label;
      EXPECT_NE(serial.find(c.expectedFragment), std::string::npos) << c.label << ": " << serial;
      // The same failure; a failed write names its random side file.
      EXPECT_NE(parallel.find(c.expectedFragment), std::string::npos)
          << c.label << ": " << parallel;
      // The start of the message is enough to compare: for a failed render it is "Could not re",
      // and for a failed write it stops short of relying on the random name.
      EXPECT_EQ(parallel.substr(0, 12), serial.substr(0, 12)) << c.label;
      // Only what came before the failure was written.
      EXPECT_EQ(testing::sortedFiles(parallelFolder.path()), std::vector<std::string>{"big.png"})
          << c.label;
    }
  }
}

// The package check runs once the last file is written, while the files
// are flushed; what it throws ends the run.
TEST(ParallelExport, ThePackageCheckSeesEveryFileAndItsFailureEndsTheRun) {
  const auto project = std::make_shared<const IconProject>(testing::fullExportProject());
  ExportPlan plan;
  plan.writeImage("big.png", request(1024, "big.png", project));
  plan.writeText("notes.txt", "text");
  plan.writeImage("small.png", request(16, "small.png", project));
  // One thread and many must behave alike, so the same plan runs under both limits.
  for (std::size_t threads : {std::size_t(1), manyThreads()}) {
    withThreads(threads, [&] {
      TemporaryDirectory folder;
      std::vector<fs::path> checked;
      const auto files = ExportExecutor::run(plan, folder.path(), [&](const auto& written) {
        for (const WrittenFile& file : written) {
          // Reads from the folder inside the callback, so each file must already be complete under
          // its final name when the check starts.
          const std::string text = testing::readText(folder.path() / file.file);
          EXPECT_TRUE(
              file.matches({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}))
              << file.file;
          checked.push_back(file.file);
        }
      });
      EXPECT_EQ(files, 3);
      // The list follows the plan, not the order in which renders finish: small.png may be ready
      // long before big.png.
      EXPECT_EQ(checked, (std::vector<fs::path>{"big.png", "notes.txt", "small.png"}));

      // A second folder, so the failing run starts empty. The exception must arrive with its own
      // type, not wrapped in another.
      TemporaryDirectory failing;
      EXPECT_THROW(ExportExecutor::run(plan, failing.path(),
                                       [](const auto&) { throw std::runtime_error("damaged"); }),
                   std::runtime_error);
    });
  }
}

TEST(ParallelExport, IdenticalRendersAreMadeOnce) {
  const auto project = std::make_shared<const IconProject>(testing::fullExportProject());
  // Equal in content but a different object, so comparing pointers alone would wrongly keep the
  // two apart.
  const auto copy = std::make_shared<const IconProject>(*project);
  auto darker = std::make_shared<IconProject>(*project);
  darker->backgroundTop = {0, 0, 0, 1};

  const RenderRequest base = request(64, "a.png", project);
  // Each row differs from the base request in one respect, which pins the result on that respect.
  auto changed = [&](std::function<void(RenderRequest&)> change) {
    RenderRequest r = base;
    change(r);
    return r;
  };
  struct Case {
    const char* label;
    RenderRequest other;
    bool same;
  };
  // The file name and the project's address do not affect the pixels, so those rows share an
  // image. An empty layer set is not the same as an unset one.
  const Case cases[] = {
      {"another file name", changed([](RenderRequest& r) { r.fileName = "b.png"; }), true},
      {"an equal design elsewhere", changed([&](RenderRequest& r) { r.source = copy; }), true},
      {"another design", changed([&](RenderRequest& r) { r.source = darker; }), false},
      {"another size", changed([](RenderRequest& r) { r.pixelSize = 65; }), false},
      {"a layer set", changed([](RenderRequest& r) { r.layerIDs = std::set<Uuid>{}; }), false},
      {"other flags", changed([](RenderRequest& r) { r.flags.opaque = true; }), false},
      {"a clip", changed([](RenderRequest& r) { r.clip = ImageClip::circle; }), false},
      {"a canvas", changed([](RenderRequest& r) { r.canvasWidth = r.canvasHeight = 80; }), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ExportRenderPool::drawsTheSame(base, c.other), c.same) << c.label;
    for (std::size_t threads : {std::size_t(1), manyThreads()}) {
      withThreads(threads, [&] {
        const std::vector<RenderRequest> renders{base, c.other};
        ExportRenderPool pool(renders);
        const auto first = pool.pngData(0);
        const auto second = pool.pngData(1);
        // Equal addresses show that both requests read one stored image. Equal bytes alone would
        // also be true of an image drawn twice.
        EXPECT_EQ(first.data() == second.data(), c.same) << c.label;
        // For rows marked different, the bytes must really differ, which shows that the changed
        // field matters to the drawing.
        EXPECT_EQ(std::equal(first.begin(), first.end(), second.begin(), second.end()), c.same)
            << c.label;
      });
    }
  }
}

// An image's bytes stay until every request that draws it is released: the
// walk releases each request after its last reader, in any order.
TEST(ParallelExport, ReleasedImagesKeepTheBytesOthersStillRead) {
  const auto project = std::make_shared<const IconProject>(testing::fullExportProject());
  // The first two differ in name only and share an image; the third has its own.
  const std::vector<RenderRequest> renders{request(64, "a.png", project),
                                           request(64, "b.png", project),
                                           request(32, "c.png", project)};
  ExportRenderPool pool(renders);
  const auto a = pool.pngData(0);
  // A copy is needed because the view from the pool may no longer be valid once its request is
  // released.
  const std::vector<std::uint8_t> bytes(a.begin(), a.end());
  pool.release(0);
  // Request 2 is released without having been read, which the pool has to accept.
  pool.release(2);
  const auto b = pool.pngData(1);
  EXPECT_TRUE(std::equal(b.begin(), b.end(), bytes.begin(), bytes.end()));
}

}  // namespace
}  // namespace pictova
