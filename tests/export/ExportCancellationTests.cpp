#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "export/ExportError.h"
#include "export/ExportProgressReporter.h"
#include "export/ExportTestSupport.h"
#include "export/IconExporter.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::sampleProject;
using testing::TemporaryDirectory;

// A stop asked for at any point before the package is moved into place ends
// the export with ExportError::cancelled and leaves the destination exactly
// as it was: no package, no hidden work folder.
TEST(ExportCancellationTests, AStopAtAnyPointLeavesTheDestinationAsItWas) {
  struct Case {
    const char* label;
    std::function<bool(const ExportProgress&)> stopsAt;
  };
  const Case cases[] = {
      {"before anything is written",
       [](const ExportProgress& p) { return p.stage == ExportStage::preparing; }},
      {"after the fifth file", [](const ExportProgress& p) { return p.completedUnits == 5; }},
      {"in the Android stage",
       [](const ExportProgress& p) { return p.stage == ExportStage::android; }},
      {"while validating",
       [](const ExportProgress& p) { return p.stage == ExportStage::validating; }},
      {"while writing the report",
       [](const ExportProgress& p) { return p.stage == ExportStage::finishing; }},
  };
  const ExportTargetSet targets{ExportTarget::png, ExportTarget::iOS, ExportTarget::android};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    TemporaryDirectory destination;
    fs::create_directory(destination.path() / "Earlier");
    std::ofstream(destination.path() / "Earlier" / "notes.txt") << "keep me";
    const auto before = testing::snapshot(destination.path());

    ExportProgressReporter* self = nullptr;
    std::int64_t reportsAfterStop = 0;
    ExportProgressReporter reporter(1, [&](const ExportProgress& progress) {
      if (self->isCancelled())
        ++reportsAfterStop;
      else if (c.stopsAt(progress))
        self->cancel();
    });
    self = &reporter;
    ExportProgressReporter::Binding binding(reporter);
    try {
      IconExporter::exportProject(sampleProject(), targets, destination.path());
      FAIL() << "a stopped export was reported as success";
    } catch (const ExportError& error) {
      EXPECT_EQ(error.kind(), ExportError::Kind::cancelled);
    }
    EXPECT_EQ(testing::snapshot(destination.path()), before);
    // The engine stops at its next step (at most a stage change is still
    // reported), not at the end of the export.
    EXPECT_LE(reportsAfterStop, 1);
  }
}

}  // namespace
}  // namespace pictova
