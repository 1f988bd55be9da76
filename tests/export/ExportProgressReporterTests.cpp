/*
 * Checks how export progress is counted and how a reporter is bound to a thread. The counting
 * tests read the snapshots that a handler receives after beginStage, advance and complete, and
 * expect the total to keep up with the completed units. The binding test needs no handler and
 * looks only at current(), while the last test advances one reporter from four threads at once.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "export/ExportProgressReporter.h"

namespace pictova {
namespace {

// The handler captures this, so a Recorder must outlive the reporter that uses it and stay in
// place; the tests declare it first.
struct Recorder {
  std::vector<ExportProgress> snapshots;
  ExportProgressReporter::Handler handler() {
    return [this](const ExportProgress& p) { snapshots.push_back(p); };
  }
};

TEST(ExportProgressReporterTests, CountsUnitsAndGrowsTheTotalWithThem) {
  Recorder zero;
  // With no planned units the total still shows as 1.
  ExportProgressReporter empty(0, zero.handler());
  empty.beginStage(ExportStage::preparing);
  EXPECT_EQ(zero.snapshots.back(), (ExportProgress{ExportStage::preparing, "", 0, 1}));

  Recorder r;
  ExportProgressReporter reporter(5, r.handler());
  for (int i = 0; i < 6; ++i) reporter.advance("f" + std::to_string(i), 1);
  EXPECT_EQ(r.snapshots[4], (ExportProgress{ExportStage::preparing, "f4", 5, 5}));
  EXPECT_EQ(r.snapshots[5], (ExportProgress{ExportStage::preparing, "f5", 6, 6}));

  reporter.beginStage(ExportStage::pngMaster);
  EXPECT_EQ(r.snapshots.back(), (ExportProgress{ExportStage::pngMaster, "", 6, 6}));
  reporter.advance("a.png", 0);  // a zero-unit note keeps the counts
  EXPECT_EQ(r.snapshots.back(), (ExportProgress{ExportStage::pngMaster, "a.png", 6, 6}));
}

TEST(ExportProgressReporterTests, CompleteFillsTheBarWithTheLargerCount) {
  struct Case {
    std::int64_t completed, files, expected;
  };
  // The planned 64 appears in neither result: 33 units with 40 files end at 40 of 40, and 45 with
  // 40 at 45 of 45.
  for (const auto& c : {Case{33, 40, 40}, Case{45, 40, 45}}) {
    Recorder r;
    ExportProgressReporter reporter(64, r.handler());
    reporter.beginStage(ExportStage::windows);
    reporter.advance("x", c.completed);
    reporter.complete(c.files);
    EXPECT_EQ(r.snapshots.back(),
              (ExportProgress{ExportStage::finishing, "", c.expected, c.expected}));
  }
}

TEST(ExportProgressReporterTests, BindingIsPerThreadAndNests) {
  EXPECT_EQ(ExportProgressReporter::current(), nullptr);
  ExportProgressReporter outer(1, {}), inner(1, {});
  {
    ExportProgressReporter::Binding bindOuter(outer);
    EXPECT_EQ(ExportProgressReporter::current(), &outer);
    {
      ExportProgressReporter::Binding bindInner(inner);
      EXPECT_EQ(ExportProgressReporter::current(), &inner);
      // Starts non-null, so the null checked below must have been read by the new thread.
      ExportProgressReporter* seenElsewhere = &inner;
      std::thread([&] { seenElsewhere = ExportProgressReporter::current(); }).join();
      EXPECT_EQ(seenElsewhere, nullptr);
    }
    EXPECT_EQ(ExportProgressReporter::current(), &outer);
  }
  EXPECT_EQ(ExportProgressReporter::current(), nullptr);
}

TEST(ExportProgressReporterTests, SnapshotsNeverShowMoreDoneThanPlannedUnderContention) {
  std::mutex seenLock;
  bool consistent = true;
  std::int64_t last = 0;
  ExportProgressReporter reporter(10, [&](const ExportProgress& p) {
    std::lock_guard guard(seenLock);
    consistent = consistent && p.completedUnits <= p.totalUnits;
    // The maximum is kept because snapshots from different threads may arrive out of order; 4
    // threads of 1000 steps must reach 4000.
    last = std::max(last, p.completedUnits);
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 1000; ++i) reporter.advance("x", 1);
    });
  for (auto& thread : threads) thread.join();
  EXPECT_TRUE(consistent);
  EXPECT_EQ(last, 4000);
}

}  // namespace
}  // namespace pictova
