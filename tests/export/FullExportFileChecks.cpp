// A full seven-target export of the fixture project read back by the tools
// that consume its files (label "files"): pngcheck, icotool, Pillow,
// xmllint, jq and aapt. A tool that is not installed skips its own check,
// saying so; every other failure fails.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "export/AndroidPackageWriter.h"
#include "export/ExportTestSupport.h"
#include "export/IconExporter.h"
#include "export/ToolCheckSupport.h"
#include "fixtures/FullExportProject.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::runTool;
using testing::shellQuoted;
using testing::toolAvailable;

// Debian's Pillow belongs to the system interpreter, whatever python3 PATH finds first.
const char* const systemPython = "/usr/bin/python3";

class FullExportFileChecks : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    destination_ = new testing::TemporaryDirectory;
    scratch_ = new testing::TemporaryDirectory;
    package_ = IconExporter::exportProject(testing::fullExportProject(), allExportTargets(),
                                           destination_->path())
                   .location;
  }
  static void TearDownTestSuite() {
    delete destination_;
    delete scratch_;
  }

  // The written files with one of these extensions, as one quoted argument list.
  static std::string filesEnding(std::initializer_list<std::string> extensions, int* count) {
    std::string arguments;
    *count = 0;
    for (const auto& file : testing::sortedFiles(package_))
      for (const auto& extension : extensions)
        if (fs::path(file).extension() == extension) {
          arguments += " " + shellQuoted(package_ / file);
          ++*count;
        }
    return arguments;
  }

  static const fs::path& scratch() { return scratch_->path(); }

  static inline testing::TemporaryDirectory* destination_ = nullptr;
  static inline testing::TemporaryDirectory* scratch_ = nullptr;
  static inline fs::path package_;
};

TEST_F(FullExportFileChecks, PngcheckPassesEveryPNG) {
  if (!toolAvailable("command -v pngcheck"))
    GTEST_SKIP() << "pngcheck is not installed (Debian package pngcheck)";
  int count = 0;
  const auto files = filesEnding({".png"}, &count);
  EXPECT_GT(count, 140);
  const auto run = runTool("pngcheck -q" + files, scratch());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
}

TEST_F(FullExportFileChecks, IcotoolListsEveryICO) {
  if (!toolAvailable("icotool --version"))
    GTEST_SKIP() << "icotool is not installed (Debian package icoutils)";
  int count = 0;
  const auto files = filesEnding({".ico"}, &count);
  EXPECT_EQ(count, 2);  // the website's favicon and the Windows icon
  const auto run = runTool("icotool -l" + files, scratch());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
}

TEST_F(FullExportFileChecks, PillowOpensEveryImageAndContainer) {
  if (!toolAvailable(std::string(systemPython) + " -c 'import PIL.IcnsImagePlugin'"))
    GTEST_SKIP() << "Pillow is not installed for " << systemPython << " (Debian: python3-pil)";
  // Each file is verified, then decoded in full (verify alone skips the pixels).
  const std::string script =
      "import sys\n"
      "from PIL import Image\n"
      "for path in sys.argv[1:]:\n"
      "    try:\n"
      "        with Image.open(path) as image:\n"
      "            image.verify()\n"
      "        with Image.open(path) as image:\n"
      "            image.load()\n"
      "    except Exception as error:\n"
      "        print(path, error)\n";
  testing::writeTextFile(scratch() / "open-all.py", script);
  int count = 0;
  const auto files = filesEnding({".png", ".ico", ".icns"}, &count);
  EXPECT_GT(count, 140);
  const auto run = runTool(
      std::string(systemPython) + " " + shellQuoted(scratch() / "open-all.py") + files, scratch());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST_F(FullExportFileChecks, XmllintPassesEveryXMLFile) {
  if (!toolAvailable("command -v xmllint"))
    GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";
  int count = 0;
  const auto files = filesEnding({".xml"}, &count);
  EXPECT_GE(count, 3);  // two adaptive icons and the Windows manifest template
  const auto run = runTool("xmllint --noout" + files, scratch());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
}

TEST_F(FullExportFileChecks, JqParsesEveryJSONFile) {
  if (!toolAvailable("command -v jq")) GTEST_SKIP() << "jq is not installed (Debian package jq)";
  int count = 0;
  const auto files = filesEnding({".json", ".webmanifest"}, &count);
  EXPECT_GT(count, 5);  // catalog Contents.json files, the web manifest, the export report
  const auto run = runTool("jq empty" + files, scratch());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
}

TEST_F(FullExportFileChecks, AaptCompilesTheAndroidResources) {
  if (!toolAvailable("command -v aapt"))
    GTEST_SKIP() << "aapt is not installed (Debian package aapt)";
  const auto framework = testing::androidStubFramework(scratch());
  testing::writeTextFile(scratch() / "app/AndroidManifest.xml",
                         "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                         "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" "
                         "package=\"com.example.icon\">\n"
                         "    <application android:icon=\"@mipmap/ic_launcher\" />\n"
                         "</manifest>\n");
  const auto run =
      runTool("aapt package -f -M " + shellQuoted(scratch() / "app/AndroidManifest.xml") + " -S " +
                  shellQuoted(package_ / AndroidPackageWriter::resourceFolder) + " -I " +
                  shellQuoted(framework) + " -F " + shellQuoted(scratch() / "app.apk"),
              scratch());
  EXPECT_EQ(run.status, 0) << run.out << run.err;
  EXPECT_TRUE(fs::exists(scratch() / "app.apk"));
}

}  // namespace
}  // namespace pictova
