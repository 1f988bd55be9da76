// Artwork that once crashed the program, took gigabytes or stalled an export
// for minutes: each is now refused (or drawn) within bounds, with a clear
// preflight error, and the export that holds it still finishes.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <tbb/global_control.h>

#include <filesystem>

#include "export/IconExporter.h"
#include "export/PreflightRules.h"
#include "hardening/ChildProcess.h"
#include "hardening/HostileInputs.h"
#include "hardening/HostilePDF.h"
#include "model/Error.h"
#include "model/IconProject.h"
#include "model/LocalizedText.h"
#include "render/DecodedArtworkCache.h"
#include "render/ImportedArtwork.h"
#include "render/SVGScreening.h"

namespace pictova::test {
namespace {

namespace fs = std::filesystem;

// What the aim allows one export: well under a gigabyte, and a deadline far
// above the seconds a bounded input takes, so only a stall misses it.
constexpr std::size_t oneGigabyte = std::size_t(1) << 30;
constexpr std::chrono::seconds exportDeadline{90};

IconLayer artworkLayer(std::vector<std::uint8_t> bytes, const std::string& fileName) {
  IconLayer layer;
  layer.kind = LayerKind::image;
  layer.name = fileName;
  layer.imageData = Bytes(std::move(bytes));
  layer.sourceFilename = fileName;
  layer.transform = {512, 512, 600, 600, 0};
  return layer;
}

// The titles of the project's preflight errors, then whether an export on
// eight threads finished, all in one line.
std::string preflightAndExport(const IconLayer& layer) {
  IconProject project;
  project.layers.push_back(layer);
  std::string report;
  for (const auto& issue : validateProject(project))
    if (issue.severity == ValidationSeverity::error) report += issue.title + "; ";
  const auto destination =
      fs::temp_directory_path() / ("pictova-bounded-" + std::to_string(::getpid()));
  fs::create_directories(destination);
  try {
    tbb::global_control threads(tbb::global_control::max_allowed_parallelism, 8);
    const auto result = IconExporter::exportProject(project, project.targetOutputs, destination);
    report += result.files > 0 ? "exported" : "exported nothing";
  } catch (const Error& error) {
    report += "export failed: " + error.description();
  }
  fs::remove_all(destination);
  return report;
}

void expectBounded(const ChildOutcome& outcome, const std::string& report) {
  EXPECT_TRUE(outcome.finished) << "signal " << outcome.signal << " after "
                                << outcome.elapsed.count() << " s";
  EXPECT_EQ(outcome.report, report);
}

// The pages that took the editor down with std::bad_alloc inside poppler or
// cost gigabytes per render: each is unreadable artwork now, and a whole
// export holding it finishes in a process of at most a gigabyte.
// Under AddressSanitizer the PDF helper runs without its address-space
// limit, and on a fast machine poppler gets through a million saves within
// the helper's CPU time: the page is then blank artwork, not unreadable.
// The export still finishes within bounds.
TEST(BoundedArtwork, HostilePDFPagesAreUnreadableAndTheExportFinishes) {
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"4 million nested q", nestedSavePDF(4'000'000)},
      {"1 million nested q", nestedSavePDF(1'000'000)},
  };
  const std::string unreadable = localizedText("Missing image asset") + "; exported";
  for (const auto& [name, pdf] : cases) {
    SCOPED_TRACE(name);
    ASSERT_LT(pdf.size(), 64u << 10);
    const auto layer = artworkLayer(pdf, "hostile.pdf");
    const ChildOutcome outcome =
        runInChild([&] { return preflightAndExport(layer); }, oneGigabyte, exportDeadline);
    const bool blank = !addressSpaceLimitsWork() && outcome.report == "exported";
    expectBounded(outcome, blank ? "exported" : unreadable);
  }
}

// Pages that inflate to a gigabyte of content or of image data: whether
// poppler gets through them within the helper's limits depends on the
// machine, but either way they cost one bounded attempt, remembered for
// every later render, and the export finishes.
TEST(BoundedArtwork, AGigabyteOfPageDataCostsOneBoundedAttempt) {
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"content inflating to 1 GiB of spaces", gigabyteOfSpacesPDF()},
      {"20000 x 20000 Flate image", hugeImagePDF()},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    ASSERT_LT(bytes.size(), 2u << 20);
    const auto layer = artworkLayer(bytes, "large.pdf");
    const auto outcome = runInChild(
        [&] {
          const bool first = ImportedArtwork::load(layer).has_value();
          const auto start = std::chrono::steady_clock::now();
          const bool second = ImportedArtwork::load(layer).has_value();
          const bool remembered =
              std::chrono::steady_clock::now() - start < std::chrono::seconds(1);
          return std::string(first == second ? "same" : "differs") +
                 (remembered ? " remembered" : " retried") + " " + preflightAndExport(layer);
        },
        oneGigabyte, exportDeadline);
    EXPECT_TRUE(outcome.finished) << "signal " << outcome.signal;
    EXPECT_TRUE(outcome.report.starts_with("same remembered")) << outcome.report;
    EXPECT_TRUE(outcome.report.ends_with("exported")) << outcome.report;
  }
}

TEST(BoundedArtwork, APathTooComplexToDrawIsRefusedWithItsOwnError) {
  const std::pair<const char*, std::string> cases[] = {
      // About 600 KB of path data: one such path once made an export take minutes.
      {"60,000 points", svgWithZigZagPath(60'000)},
      // 30 KB whose edges cross two million times: seconds for every size drawn.
      {"2,001-point star", svgWithStar(2'001)},
  };
  for (const auto& [name, svg] : cases) {
    SCOPED_TRACE(name);
    const auto layer = artworkLayer(bytesOf(svg), "detailed.svg");
    EXPECT_EQ(SVGScreening::screen(layer.imageData->span()), SVGScreening::Verdict::tooComplex);
    expectBounded(runInChild([&] { return preflightAndExport(layer); }, oneGigabyte, exportDeadline),
                  localizedText("Artwork too complex") + "; exported");
  }
}

// A cut-off progressive JPEG and a PNG whose data could never fill the image
// it claims are refused before any pixel memory exists: the child never
// holds more than a fraction of the quarter gigabyte one image would take
// (libjpeg clears every coefficient of a progressive image up front). The
// failure is remembered.
TEST(BoundedArtwork, DamagedBitmapsClaimingLargeImagesAreRefusedBeforeAllocating) {
  const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
      {"cut-off progressive JPEG", cutOffProgressiveJPEG()},
      {"PNG with too little data", pngClaiming(16'384, 4'096)},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    ASSERT_LT(bytes.size(), 1024u);
    const auto layer = artworkLayer(bytes, "damaged");
    expectBounded(
        runInChild(
            [&] {
              const bool drawn = ImportedArtwork::load(layer).has_value();
              const bool remembered = DecodedArtworkCache::shared().isUndecodable(*layer.imageData);
              rusage usage{};
              ::getrusage(RUSAGE_SELF, &usage);
              const bool small = usage.ru_maxrss < 128 * 1024;  // kilobytes
              return std::string(drawn ? "drawn" : "refused") +
                     (remembered ? " remembered" : " forgotten") + (small ? " small" : " large");
            },
            oneGigabyte, exportDeadline),
        "refused remembered small");
    expectBounded(runInChild([&] { return preflightAndExport(layer); }, oneGigabyte, exportDeadline),
                  localizedText("Missing image asset") + "; exported");
  }
}

}  // namespace
}  // namespace pictova::test
