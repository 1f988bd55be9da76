/*
 * Exercises the Windows export at two levels. The plan is first checked as a list of steps without
 * touching the disk, which fixes file names, order and counts. A shared fixture then runs one plan
 * through the executor into a temporary directory, and the remaining tests decode what was written
 * there: square images, the frames inside the ICO and the wide images. The expected names and
 * sizes of the package images come from the asset tables, while the ICO sizes and some wide sizes
 * are written out as literals.
 */
#include <gtest/gtest.h>

#include "export/ExportExecutor.h"
#include "export/ExportTestSupport.h"
#include "export/ICOReader.h"
#include "export/PNGFileReader.h"
#include "export/WindowsPackageAssets.h"
#include "export/WindowsPackageWriter.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::decodePNG;
using testing::TemporaryDirectory;

TEST(WindowsPackageWriterTests, Readme) {
  EXPECT_EQ(WindowsPackageWriter::readme("Sunrise.ico"),
            "WINDOWS ICON\n"
            "\n"
            "Sunrise.ico contains 32-bit icon frames at:\n"
            "16, 20, 24, 30, 32, 36, 40, 48, 60, 64, 72, 80, 96, 128, 256 px.\n"
            "\n"
            "Use this ICO as the application, executable, shortcut, or "
            "document icon.\n"
            "Every size is rendered directly from the Pictova project instead "
            "of being resized "
            "from a raster master.");
}

TEST(WindowsPackageWriterTests, PlanWritesSixtyThreeFilesInOrder) {
  IconProject project = testing::sampleProject();
  // A slash in the project name would split the path into folders, so the ICO must be named
  // A-B.ico.
  project.name = "A/B";
  ExportPlan plan;
  WindowsPackageWriter::plan(project, plan);

  // Only WriteFile steps are collected; other kinds of step in the plan are passed over.
  std::vector<std::string> files;
  for (const auto& step : plan.steps())
    if (const auto* write = std::get_if<ExportPlan::WriteFile>(&step))
      files.push_back(write->file.string());

  std::vector<std::string> expected{"Windows/A-B.ico", "Windows/README.txt"};
  for (const auto& asset : WindowsPackageAssets::distinctAssets())
    expected.push_back("Windows/Package Assets/" + asset.fileName);
  for (const auto& wide : WindowsPackageAssets::wideImages())
    expected.push_back("Windows/Package Assets/" + wide.fileName);
  expected.push_back("Windows/Package.appxmanifest.template.xml");
  EXPECT_EQ(files, expected);
  // 63 is the ICO, the README, 48 square images, 12 wide images and the manifest template. The two
  // text files earn no progress unit, hence 61 below.
  EXPECT_EQ(plan.fileCount(), 63);
  EXPECT_EQ(plan.progressUnits(), 61);  // ICO, 48 square and 12 wide images
}

// The export runs once for the whole suite and the tests only read its files, so a test added here
// must not change or delete them.
class WindowsPackageFiles : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    folder_ = new TemporaryDirectory;
    IconProject project = testing::sampleProject();
    // Appended last and large enough to cover the icon, this yellow layer would hide both colours
    // sampled later if its role were ignored.
    auto apple = testing::circleLayer("Apple only", 1000, {1, 1, 0, 1});
    apple.exportRole = LayerExportRole::apple;
    project.layers.push_back(apple);
    ExportPlan plan;
    WindowsPackageWriter::plan(project, plan);
    ExportExecutor::run(plan, folder_->path());
  }
  static void TearDownTestSuite() { delete folder_; }
  static testing::DecodedPNG asset(const std::string& name) {
    return decodePNG(folder_->path() / "Windows/Package Assets" / name);
  }

  static TemporaryDirectory* folder_;
};
TemporaryDirectory* WindowsPackageFiles::folder_ = nullptr;

TEST_F(WindowsPackageFiles, SquareAssetsAtTheirSizes) {
  for (const auto& expected : WindowsPackageAssets::distinctAssets()) {
    const auto png = asset(expected.fileName);
    EXPECT_EQ(png.width, expected.pixels) << expected.fileName;
    EXPECT_EQ(png.height, expected.pixels) << expected.fileName;
    // Colour type 6 in a PNG is truecolour with alpha.
    EXPECT_EQ(png.colorType, 6) << expected.fileName;
  }
  const auto store = asset("StoreLogo.scale-125.png");
  // A 50 pixel logo at 125 percent is 62.5, which rounds up to 63; pixel 31, 31 is then the exact
  // centre.
  EXPECT_EQ(store.width, 63);
  // The Apple-only layer covering everything is left out: the sun shows.
  EXPECT_EQ(store.pixel(31, 31), 0xFF00FF00u);
  EXPECT_EQ(store.pixel(1, 1), 0xFF0000FFu);
}

TEST_F(WindowsPackageFiles, IconHoldsItsFifteenFramesInOrder) {
  const auto text = testing::readText(folder_->path() / "Windows/Sunrise.ico");
  // The span only views the string, so text has to stay alive while the frames are read from it.
  const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
  const auto directory = ICOReader::readDirectory(bytes);
  ASSERT_EQ(directory.problem, ICOReader::Problem::none);
  std::vector<std::int64_t> sizes;
  for (const auto& entry : directory.entries) {
    sizes.push_back(entry.width);
    // Each frame is stored as a PNG. A missing frame makes value() throw, which fails the test.
    const auto frame = PNGFileReader::decode(ICOReader::frameData(bytes, entry).value());
    ASSERT_TRUE(frame) << entry.width;
    EXPECT_EQ(frame->width, entry.width);
    EXPECT_EQ(frame->height, entry.width);
  }
  // An ICO directory has one byte for the width and stores 256 as 0, so the last entry also shows
  // that the reader translates it back.
  EXPECT_EQ(sizes, (std::vector<std::int64_t>{16, 20, 24, 30, 32, 36, 40, 48, 60, 64, 72, 80, 96,
                                              128, 256}));
}

// The icon spans the full height, centred; the bands beside it stay clear
// although the icon's background is opaque.
TEST_F(WindowsPackageFiles, WideImagesCentreTheSquare) {
  struct Case {
    std::string name;
    int width, height, left;
  };
  // The left edge is half of what the square leaves over: (388 - 188) / 2 = 100, (620 - 300) / 2 =
  // 160 and (2480 - 1200) / 2 = 640.
  for (const auto& c : std::vector<Case>{{"Wide310x150Logo.scale-125.png", 388, 188, 100},
                                         {"SplashScreen.png", 620, 300, 160},
                                         {"SplashScreen.scale-400.png", 2480, 1200, 640}}) {
    const auto png = asset(c.name);
    ASSERT_EQ(png.width, c.width) << c.name;
    ASSERT_EQ(png.height, c.height) << c.name;
    // One past the icon's last column: for the first case 100 + 188 = 288, so column 287 is still
    // opaque and 288 is clear.
    const int right = c.left + c.height;
    // The first and last rows prove that the square touches the top and bottom without a gap.
    for (const int y : {0, c.height / 2, c.height - 1}) {
      EXPECT_EQ(png.pixel(c.left - 1, y) >> 24, 0u) << c.name;
      EXPECT_EQ(png.pixel(0, y) >> 24, 0u) << c.name;
      EXPECT_EQ(png.pixel(c.left, y), 0xFF0000FFu) << c.name;
      EXPECT_EQ(png.pixel(right - 1, y), 0xFF0000FFu) << c.name;
      EXPECT_EQ(png.pixel(right, y) >> 24, 0u) << c.name;
    }
    EXPECT_EQ(png.pixel(c.width / 2, c.height / 2), 0xFF00FF00u) << c.name;
  }
}

}  // namespace
}  // namespace pictova
