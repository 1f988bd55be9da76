// Android and Windows package files checked with the tools that consume
// them (label "files"): xmllint and Debian's aapt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "export/AndroidPackageWriter.h"
#include "export/ExportExecutor.h"
#include "export/ExportTestSupport.h"
#include "export/ToolCheckSupport.h"
#include "export/WindowsManifest.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryDirectory;

// The shell's `command -v` succeeds only if it finds the tool. `tool` goes into the command
// unquoted, so it must be a plain name.
bool hasTool(const std::string& tool) {
  return std::system(("command -v " + tool + " > /dev/null 2>&1").c_str()) == 0;
}

// Single quotes keep spaces and other shell characters literal; the path itself must not contain
// one.
std::string quoted(const fs::path& path) { return "'" + path.string() + "'"; }

// The command's exit status; its output goes to `log`.
int run(const std::string& command, const fs::path& log) {
  // Zero means the command succeeded, which is what the callers test. Errors reach the log too
  // because 2>&1 follows the redirection.
  return std::system((command + " > " + quoted(log) + " 2>&1").c_str());
}

// ofstream creates no folders, so they come first. The temporary stream closes at the end of its
// statement, so a tool started next reads the whole file.
void writeText(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// The names bring in markup characters, control characters, a CDATA end, a ready-made entity,
// U+FFFE, a stray 0xFF byte and the empty string. XML 1.0 does not allow all of these even when
// escaped.
TEST(PackageToolChecks, ManifestWithHostileNameIsWellFormedXML) {
  if (!hasTool("xmllint"))
    GTEST_SKIP() << "xmllint is not installed (Debian package libxml2-utils)";
  TemporaryDirectory folder;
  for (const std::string& name :
       {std::string("A&B <\"x\"> 'y'\x01\x1B z"),
        std::string("Caf\xC3\xA9 ]]> &amp; \xEF\xBF\xBE\xFF"), std::string()}) {
    const auto file = folder.path() / "Package.appxmanifest.template.xml";
    writeText(file, WindowsManifest::templateText(name));
    const auto log = folder.path() / "xmllint.log";
    EXPECT_EQ(run("xmllint --noout " + quoted(file), log), 0) << name << "\n"
                                                              << testing::readText(log);
  }
}

// Debian has no android.jar: the resources compile against a stand-in.
TEST(PackageToolChecks, AndroidResourcesCompileWithAapt) {
  if (!hasTool("aapt")) GTEST_SKIP() << "aapt is not installed (Debian package aapt)";
  TemporaryDirectory folder;
  const auto& root = folder.path();
  const auto log = root / "aapt.log";

  const auto framework = testing::androidStubFramework(root);

  // A folder of its own keeps the exported files apart from the manifest, the log and the APK.
  const auto package = root / "export";
  fs::create_directory(package);
  ExportPlan plan;
  AndroidPackageWriter::plan(testing::sampleProject(), plan);
  ExportExecutor::run(plan, package);

  // The manifest refers to the launcher icon by resource name, so packaging fails unless the
  // exported resources define it.
  writeText(root / "app/AndroidManifest.xml",
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
            "<manifest xmlns:android=\"http://schemas.android.com/apk/res/android\" "
            "package=\"com.example.icon\">\n"
            "    <application android:icon=\"@mipmap/ic_launcher\" />\n"
            "</manifest>\n");
  // -S names the exported resources and -I the framework that `android:` attributes are resolved
  // against; -f overwrites an existing output, and -F names the APK.
  EXPECT_EQ(run("aapt package -f -M " + quoted(root / "app/AndroidManifest.xml") + " -S " +
                    quoted(package / AndroidPackageWriter::resourceFolder) + " -I " +
                    quoted(framework) + " -F " + quoted(root / "out.apk"),
                log),
            0)
      << testing::readText(log);
  EXPECT_TRUE(fs::exists(root / "out.apk"));
}

}  // namespace
}  // namespace pictova
