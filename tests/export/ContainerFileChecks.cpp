// Reads the written ICNS and ICO containers back with outside tools (label
// "files"): Pillow, icotool and ImageMagick. A missing tool skips its check.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "export/ExportExecutor.h"
#include "export/ExportTestSupport.h"
#include "export/MacOSPackageWriter.h"
#include "export/WebsitePackageWriter.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;

// The status starts at -1 so that a result nobody filled in cannot pass for the 0 of a successful
// command.
struct CommandResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs the command through the shell with both streams redirected to files in scratch, then reads
// the files back. The file names are fixed, so a later call overwrites the output of an earlier
// one; commands must run one after another. The status is the raw value from std::system, which
// the tests only compare with 0.
CommandResult run(const std::string& command, const fs::path& scratch) {
  const auto out = scratch / "stdout.txt";
  const auto err = scratch / "stderr.txt";
  CommandResult result;
  result.status =
      std::system((command + " > '" + out.string() + "' 2> '" + err.string() + "'").c_str());
  result.out = testing::readText(out);
  result.err = testing::readText(err);
  return result;
}

// The shell reports a command it cannot find with a nonzero status, so a missing program and a
// probe that fails, such as a Python import, both count as unavailable.
bool available(const std::string& probe) {
  return std::system((probe + " > /dev/null 2>&1").c_str()) == 0;
}

// Debian's Pillow belongs to the system interpreter, whatever python3 PATH finds first.
const char* const systemPython = "/usr/bin/python3";

class ContainerFileChecks : public ::testing::Test {
 protected:
  // Runs once before the first test of the suite. Both writers add to the same plan, and a single
  // run then writes the macOS and website files that the tests only read.
  static void SetUpTestSuite() {
    folder_ = new testing::TemporaryDirectory;
    ExportPlan plan;
    IconProject project = testing::sampleProject();
    project.backgroundStyle = BackgroundStyle::none;  // transparent frames, as browsers get them
    MacOSPackageWriter::plan(project, plan);
    WebsitePackageWriter::plan(project, plan);
    ExportExecutor::run(plan, folder_->path());
  }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }

  static fs::path file(const std::string& relative) { return folder_->path() / relative; }
  static const fs::path& scratch() { return folder_->path(); }

 private:
  // Static because the suite-level set-up and tear-down are static functions and the tests share
  // one folder. It is valid only between those two calls.
  static testing::TemporaryDirectory* folder_;
};

testing::TemporaryDirectory* ContainerFileChecks::folder_ = nullptr;

TEST_F(ContainerFileChecks, PillowReadsEveryICNSElementAtItsSize) {
  if (!available(std::string(systemPython) + " -c 'import PIL.IcnsImagePlugin'"))
    GTEST_SKIP() << "Pillow is not installed for " << systemPython << " (Debian: python3-pil)";

  // Prints the element types on one line, then a line for each size. Pillow's size is a tuple of
  // width, height and scale; adding the decoded image's width and height gives the five numbers of
  // the format, as in 16x16@2 32x32.
  const std::string script =
      "import sys\n"
      "from PIL import IcnsImagePlugin\n"
      "with open(sys.argv[1], 'rb') as f:\n"
      "    icns = IcnsImagePlugin.IcnsFile(f)\n"
      "    print(' '.join(sorted(t.decode() for t in icns.dct)))\n"
      "    for size in sorted(icns.itersizes()):\n"
      "        image = icns.getimage(size)\n"
      "        print('%dx%d@%d %dx%d' % (size + image.size))\n";
  // The temporary stream closes at the end of this statement, so the script is fully on disk
  // before Python opens it.
  std::ofstream(scratch() / "icns.py") << script;
  const auto result = run(std::string(systemPython) + " '" + (scratch() / "icns.py").string() +
                              "' '" + file("Apple/macOS Fallback/AppIcon.icns").string() + "'",
                          scratch());
  ASSERT_EQ(result.status, 0) << result.err;
  // A reader may exit with 0 and still print a warning, so the error stream has to be empty too.
  EXPECT_EQ(result.err, "");
  // Pixel sizes are points times scale, so 32, 256 and 512 pixels each turn up twice: 32x32 comes
  // from 16x16@2 and from 32x32@1.
  EXPECT_EQ(result.out,
            "ic07 ic08 ic09 ic10 ic11 ic12 ic13 ic14 icp4 icp5\n"
            "16x16@1 16x16\n"
            "16x16@2 32x32\n"
            "32x32@1 32x32\n"
            "32x32@2 64x64\n"
            "128x128@1 128x128\n"
            "128x128@2 256x256\n"
            "256x256@1 256x256\n"
            "256x256@2 512x512\n"
            "512x512@1 512x512\n"
            "512x512@2 1024x1024\n");
}

TEST_F(ContainerFileChecks, IcotoolListsTheFaviconFrames) {
  if (!available("icotool --version"))
    GTEST_SKIP() << "icotool is not installed (Debian: icoutils)";
  const auto result = run("icotool -l '" + file("Website/favicon.ico").string() + "'", scratch());
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out,
            "--icon --index=1 --width=16 --height=16 --bit-depth=32 --palette-size=0\n"
            "--icon --index=2 --width=32 --height=32 --bit-depth=32 --palette-size=0\n"
            "--icon --index=3 --width=48 --height=48 --bit-depth=32 --palette-size=0\n");
}

TEST_F(ContainerFileChecks, ImageMagickIdentifiesTheFaviconWithoutWarnings) {
  if (!available("identify -version"))
    GTEST_SKIP() << "ImageMagick's identify is not installed (Debian: imagemagick)";
  // The doubled backslash hands identify a literal \n, which it expands itself, giving one line
  // per frame.
  const auto result =
      run("identify -format '%w %h\\n' '" + file("Website/favicon.ico").string() + "'", scratch());
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "16 16\n32 32\n48 48\n");
}

}  // namespace
}  // namespace pictova
