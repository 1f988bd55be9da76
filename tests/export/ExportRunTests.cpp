/*
 * Runs whole exports into temporary folders and checks what ends up on disk: file names and
 * counts, decoded pixels, the report text, the reported progress and the errors. Tests pass a
 * project, a set of targets and a destination, then read the package back through the returned
 * location. Progress has no argument of its own; a reporter reaches the exporter through a Binding
 * on the calling thread. Where a failed export must leave nothing behind, a snapshot of the
 * destination taken before it is compared with one taken after.
 */
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

#include "export/ExportError.h"
#include "export/ExportProgressReporter.h"
#include "export/ExportTestSupport.h"
#include "export/IconExporter.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::sampleProject;
using testing::TemporaryDirectory;
using testing::variantOf;

// A destination that already holds something of the user's.
struct Destination {
  TemporaryDirectory dir;
  Destination() {
    fs::create_directory(dir.path() / "Earlier");
    // The temporary stream closes at the end of this statement, so the text is on disk before an
    // export or snapshot looks at the folder.
    std::ofstream(dir.path() / "Earlier" / "notes.txt") << "keep me";
  }
  const fs::path& path() const { return dir.path(); }
};

TEST(ExportRunTests, PNGMasterOnly) {
  Destination destination;
  const auto result =
      IconExporter::exportProject(sampleProject(), {ExportTarget::png}, destination.path());
  EXPECT_EQ(result.location, destination.path() / "Sunrise Assets");
  // The master and the report; the user's own notes.txt is not counted.
  EXPECT_EQ(result.files, 2);
  EXPECT_EQ(testing::sortedFiles(destination.path()),
            (std::vector<std::string>{"Earlier/notes.txt", "Sunrise Assets/Export Report.json",
                                      "Sunrise Assets/PNG/Sunrise-1024.png"}));

  const auto master = testing::decodePNG(result.location / "PNG/Sunrise-1024.png");
  EXPECT_EQ(master.width, 1024);
  EXPECT_EQ(master.colorType, 2);                  // opaque background: no alpha channel
  // The circles are centred on (512, 512) with radii 100 and 300. The point at y = 300 lies 212
  // above the centre, outside the green circle but inside the red one.
  EXPECT_EQ(master.pixel(512, 512), 0xFF00FF00u);  // the small green circle on top
  EXPECT_EQ(master.pixel(512, 300), 0xFFFF0000u);  // the red one around it
  EXPECT_EQ(master.pixel(5, 5), 0xFF0000FFu);      // the blue background

  // A second export of the same project takes the next free name.
  EXPECT_EQ(IconExporter::exportProject(sampleProject(), {ExportTarget::png}, destination.path())
                .location,
            destination.path() / "Sunrise Assets 2");
}

TEST(ExportRunTests, AppleSourcesWithTwoAppearanceVariants) {
  IconProject project = sampleProject();
  // The exclamation mark and the slash below each become a hyphen in file names. The master ends
  // up with two hyphens in a row, the second from its own -1024 suffix.
  project.name = "My Icon!";
  project.layers[1].name = "A/B";
  // variantOf copies the layers as they stand, so the renaming above has to come first for the
  // variants to carry it.
  project.variants = {variantOf(project, PreviewPlatform::iOS, IconAppearance::monochrome),
                      variantOf(project, PreviewPlatform::iOS, IconAppearance::dark)};
  Destination destination;
  const ExportTargetSet targets{ExportTarget::png, ExportTarget::iOS};
  const auto result = IconExporter::exportProject(project, targets, destination.path());

  const std::string root = "My Icon- Assets/";
  auto files = testing::sortedFiles(destination.path());
  // The iOS asset catalogs are checked by their writer's own tests.
  const auto catalogFiles = std::erase_if(
      files, [&](const std::string& file) { return file.starts_with(root + "Apple/iOS "); });
  // erase_if took the catalog files out of the list and returned how many there were, so the
  // comparison below covers only the rest.
  EXPECT_EQ(catalogFiles, 21u);
  EXPECT_EQ(files, (std::vector<std::string>{
                       "Earlier/notes.txt",
                       root + "Apple/Appearance Variants/iOS/AppIcon-Dark.png",
                       root + "Apple/Appearance Variants/iOS/AppIcon-Mono.png",
                       root + "Apple/Appearance Variants/iOS/README.txt",
                       root + "Apple/Icon Composer Sources/01-Sun.png",
                       root + "Apple/Icon Composer Sources/02-A-B.png",
                       root + "Apple/Icon Composer Sources/Background-1024.png",
                       root + "Apple/Icon Composer Sources/README.txt",
                       root + "Export Report.json",
                       root + "PNG/My Icon--1024.png",
                   }));
  // The list above has ten entries, less notes.txt, which was there before; the 21 catalog files
  // were counted apart.
  EXPECT_EQ(result.files, 9 + 21);
  EXPECT_EQ(result.files, IconExporter::expectedFileCount(project, targets));

  // Mono is the white silhouette of the artwork on transparency.
  const auto mono =
      testing::decodePNG(result.location / "Apple/Appearance Variants/iOS/AppIcon-Mono.png");
  EXPECT_EQ(mono.colorType, 6);
  EXPECT_EQ(mono.pixel(5, 5) >> 24, 0u);
  EXPECT_EQ(mono.pixel(512, 300), 0xFFFFFFFFu);

  // A layer source is the layer alone, in its place, on transparency.
  const auto layer = testing::decodePNG(result.location / "Apple/Icon Composer Sources/02-A-B.png");
  EXPECT_EQ(layer.colorType, 6);
  EXPECT_EQ(layer.pixel(512, 512), 0xFF00FF00u);
  // This point is red in the full icon, but the red circle belongs to the other layer.
  EXPECT_EQ(layer.pixel(512, 300) >> 24, 0u);
}

TEST(ExportRunTests, ReportKeysAndValues) {
  Destination destination;
  IconProject project = sampleProject();
  // A slash cannot be part of a folder name, yet the report has to show the project name
  // unchanged.
  project.name = "Sun/rise";
  const auto result = IconExporter::exportProject(project, {ExportTarget::macOS, ExportTarget::png},
                                                  destination.path());
  const auto text = testing::readText(result.location / "Export Report.json");
  // The whole text is compared, so key order, spacing and the final newline count too. The PNG
  // master is listed first although macOS is passed first, and the file count leaves out the
  // report itself.
  EXPECT_EQ(text,
            "{\n"
            "  \"androidMaster\" : \"108x108 dp adaptive layers\",\n"
            "  \"appleMaster\" : \"1024x1024 px, unmasked layers\",\n"
            "  \"files\" : " +
                std::to_string(result.files - 1) +
                ",\n"
                "  \"generator\" : \"Pictova\",\n"
                "  \"project\" : \"Sun/rise\",\n"
                "  \"targets\" : [\n"
                "    \"PNG Master\",\n"
                "    \"macOS\"\n"
                "  ],\n"
                "  \"validation\" : \"passed\"\n"
                "}\n");
}

TEST(ExportRunTests, EmptyTargetSetWritesOnlyTheReport) {
  Destination destination;
  const auto result = IconExporter::exportProject(sampleProject(), {}, destination.path());
  // The report is a file of the package, hence 1, but it does not count itself, hence the 0 below.
  EXPECT_EQ(result.files, 1);
  EXPECT_EQ(testing::sortedFiles(result.location), std::vector<std::string>{"Export Report.json"});
  const auto report =
      nlohmann::json::parse(testing::readText(result.location / "Export Report.json"));
  EXPECT_EQ(report["targets"], nlohmann::json::array());
  EXPECT_EQ(report["files"], 0);
}

TEST(ExportRunTests, ProgressOfASmallExportReachesItsTotalInStep) {
  Destination destination;
  const auto project = sampleProject();
  const ExportTargetSet targets{ExportTarget::png};
  std::vector<ExportProgress> seen;
  ExportProgressReporter reporter(IconExporter::expectedProgressUnits(project, targets),
                                  [&](const ExportProgress& p) { seen.push_back(p); });
  {
    ExportProgressReporter::Binding binding(reporter);
    IconExporter::exportProject(project, targets, destination.path());
  }
  // The bar is already full at 1 of 1 once the master is written. The last step moves to 2 of 2
  // because the finished package holds two files, the master and the report.
  EXPECT_EQ(seen, (std::vector<ExportProgress>{
                      {ExportStage::preparing, "", 0, 1},
                      {ExportStage::pngMaster, "", 0, 1},
                      {ExportStage::pngMaster, "Sunrise-1024.png", 1, 1},
                      {ExportStage::validating, "", 1, 1},
                      {ExportStage::finishing, "", 1, 1},
                      {ExportStage::finishing, "", 2, 2},
                  }));
}

TEST(ExportRunTests, FilesAreTheSameWithOrWithoutAReporter) {
  IconProject project = sampleProject();
  project.variants = {variantOf(project, PreviewPlatform::iOS, IconAppearance::tinted)};
  const ExportTargetSet targets{ExportTarget::png, ExportTarget::iOS};
  Destination quiet, watched;
  // This export has to run before the Binding below, which lasts to the end of the test.
  const auto a = IconExporter::exportProject(project, targets, quiet.path());
  ExportProgressReporter reporter(1, [](const ExportProgress&) {});
  ExportProgressReporter::Binding binding(reporter);
  const auto b = IconExporter::exportProject(project, targets, watched.path());
  // Snapshot paths are relative to each package, so the two destinations may differ; names and
  // bytes inside may not.
  EXPECT_EQ(testing::snapshot(a.location), testing::snapshot(b.location));
}

TEST(ExportRunTests, TransparentCanvas) {
  IconProject project = sampleProject();
  project.backgroundStyle = BackgroundStyle::none;
  Destination destination;
  const auto before = testing::snapshot(destination.path());
  try {
    IconExporter::exportProject(
        project, {ExportTarget::png, ExportTarget::android, ExportTarget::iOS}, destination.path());
    FAIL() << "exported a transparent canvas for opaque-only targets";
  } catch (const ExportError& error) {
    EXPECT_EQ(error.kind(), ExportError::Kind::transparentBackgroundUnsupported);
    // Only the targets that need an opaque background are named; the PNG master was requested as
    // well but accepts transparency.
    EXPECT_EQ(error.texts(), (std::vector<std::string>{"Android", "iOS & iPadOS"}));
  }
  EXPECT_EQ(testing::snapshot(destination.path()), before);

  // The PNG master alone keeps its transparency.
  const auto result = IconExporter::exportProject(project, {ExportTarget::png}, destination.path());
  const auto master = testing::decodePNG(result.location / "PNG/Sunrise-1024.png");
  EXPECT_EQ(master.colorType, 6);
  EXPECT_EQ(master.pixel(5, 5) >> 24, 0u);

  // An unset style is opaque.
  project.backgroundStyle.reset();
  EXPECT_NO_THROW(
      IconExporter::exportProject(project, {ExportTarget::android}, destination.path()));
}

TEST(ExportRunTests, RenderFailureLeavesTheDestinationAsItWas) {
  const auto project = sampleProject();
  const ExportTargetSet targets{ExportTarget::png, ExportTarget::iOS};
  auto plan = IconExporter::plan(project, targets);
  // Break the last image, after others have been written.
  auto broken = plan.renders().back();
  // broken is a copy, so the plan's own last image stays intact; a size of 0 pixels makes the
  // added one fail to render.
  broken.pixelSize = 0;
  broken.fileName = "Broken.png";
  plan.writeImage("Apple/Icon Composer Sources/Broken.png", broken);

  Destination destination;
  const auto before = testing::snapshot(destination.path());
  std::vector<ExportProgress> seen;
  ExportProgressReporter reporter(1, [&](const ExportProgress& p) { seen.push_back(p); });
  ExportProgressReporter::Binding binding(reporter);
  try {
    IconExporter::exportPlan(project, targets, plan, destination.path());
    FAIL() << "a failed render was reported as success";
  } catch (const ExportError& error) {
    EXPECT_EQ(error.description(), "Could not render Broken.png.");
  }
  EXPECT_EQ(testing::snapshot(destination.path()), before);
  // Progress stopped where the broken file would have been written.
  ASSERT_FALSE(seen.empty());
  // The reporter was created for 1 unit, so its total has grown along with the count to 17 of 17.
  // No finishing stage follows the failure.
  EXPECT_EQ(seen.back(),
            (ExportProgress{ExportStage::appleIOS, "AppIcon-ipad-83_5x83_5@2x.png", 17, 17}));
}

TEST(ExportRunTests, DestinationProblemsAreReportedBeforeAnythingIsWritten) {
  TemporaryDirectory dir;
  std::ofstream(dir.path() / "plain") << "x";
  // A path that does not exist and one that names a regular file must give the same kind of error.
  for (const auto& destination : {dir.path() / "missing", dir.path() / "plain"}) {
    try {
      IconExporter::exportProject(sampleProject(), {ExportTarget::png}, destination);
      FAIL() << "exported into " << destination;
    } catch (const ExportError& error) {
      EXPECT_EQ(error.kind(), ExportError::Kind::destinationMissing);
    }
  }
  // The exporter must not create a missing destination on its own.
  EXPECT_FALSE(fs::exists(dir.path() / "missing"));

  // A name the disk cannot hold fails before any rendering.
  Destination destination;
  const auto before = testing::snapshot(destination.path());
  struct Case {
    const char* label;
    IconProject project;
  };
  IconProject longName = sampleProject();
  // Common Linux file systems allow 255 bytes for a name. The 300 letters exceed that, and so do
  // the 260 of the layer below, even before its number prefix and extension are added.
  longName.name = std::string(300, 'a');
  IconProject longLayer = sampleProject();
  longLayer.layers[0].name = std::string(260, 'b');
  for (const auto& c : {Case{"project", longName}, Case{"layer", longLayer}}) {
    SCOPED_TRACE(c.label);
    try {
      IconExporter::exportProject(c.project, {ExportTarget::iOS}, destination.path());
      FAIL() << "exported a name that does not fit";
    } catch (const ExportError& error) {
      EXPECT_EQ(error.kind(), ExportError::Kind::nameTooLong);
    }
    EXPECT_EQ(testing::snapshot(destination.path()), before);
  }
}

}  // namespace
}  // namespace pictova
