// Checks of written files with outside tools (label "files").
#include <gtest/gtest.h>

#include <cstdlib>

#include "export/ExportTestSupport.h"
#include "export/IconExporter.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;

TEST(ExportFileChecks, EveryWrittenPNGPassesPngcheck) {
  IconProject project = testing::sampleProject();
  project.variants = {
      testing::variantOf(project, PreviewPlatform::iOS, IconAppearance::clear),
      testing::variantOf(project, PreviewPlatform::macOS, IconAppearance::monochrome),
      testing::variantOf(project, PreviewPlatform::macOS, IconAppearance::dark)};
  testing::TemporaryDirectory destination;
  const auto result = IconExporter::exportProject(
      project, {ExportTarget::png, ExportTarget::iOS, ExportTarget::macOS}, destination.path());

  int checked = 0;
  for (const auto& file : testing::sortedFiles(result.location)) {
    if (fs::path(file).extension() != ".png") continue;
    const auto command = "pngcheck -q '" + (result.location / file).string() + "' > /dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << file;
    ++checked;
  }
  // master, background, two layers, 19 iOS and 20 macOS catalog and iconset
  // images, Clear, Dark and Mono
  EXPECT_EQ(checked, 46);
}

}  // namespace
}  // namespace pictova
