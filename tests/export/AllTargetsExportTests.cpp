// A whole export of every target, checked file by file.
#include <gtest/gtest.h>

#include "export/ExportProgressReporter.h"
#include "export/ExportTestSupport.h"
#include "export/IconExporter.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;
using testing::TemporaryDirectory;

// Folder (relative to the package, "" for its top) and the files in it.
struct Folder {
  std::string path;
  std::vector<std::string> files;
};

// Joins each folder and file into a path relative to the package and sorts the result. An empty
// folder path adds no slash, so the report stays "Export Report.json" and not "/Export
// Report.json".
std::vector<std::string> sortedPaths(const std::vector<Folder>& folders) {
  std::vector<std::string> paths;
  for (const auto& folder : folders)
    for (const auto& file : folder.files)
      paths.push_back(folder.path.empty() ? file : folder.path + "/" + file);
  // The table is grouped for reading, not in sorted order: the report is listed first, yet
  // "Android/..." and "Apple/..." sort before "Export Report.json". Without this sort the
  // comparison with the files on disk would fail on order alone.
  std::sort(paths.begin(), paths.end());
  return paths;
}

// Passing verification is part of the run: a package that did not read
// back intact would not have reached the destination.
TEST(AllTargetsExportTests, EveryFileOfEveryPackage) {
  IconProject project = testing::sampleProject();
  // One variant on each of two platforms: the dark one accounts for AppIcon-Dark.png in the iOS
  // folder of Appearance Variants, the tinted one for AppIcon-Tinted.png in the macOS folder.
  // Dropping or adding a variant here means changing those entries of the table too.
  project.variants = {testing::variantOf(project, PreviewPlatform::iOS, IconAppearance::dark),
                      testing::variantOf(project, PreviewPlatform::macOS, IconAppearance::tinted)};
  TemporaryDirectory destination;
  const auto result = IconExporter::exportProject(project, allExportTargets(), destination.path());
  // The export makes a folder of its own inside the destination, named after the project, and
  // returns it as the location. The paths in the table below start from that folder, not from the
  // destination.
  EXPECT_EQ(result.location, destination.path() / "Sunrise Assets");

  // The table holds 169 files: the report at the top, 35 for Android, 58 under Apple, 1 in PNG, 11
  // for the website and 63 for Windows. The Android and Windows numbers also appear as totals in
  // other tests, so a file added to either package has to be entered here and counted there. The
  // entries may stand in any order, but each path has to appear exactly once, since a duplicate
  // would remain after sorting and break the match.
  const std::vector<Folder> expected{
      {"", {"Export Report.json"}},
      {"Android/Play Store", {"icon-512.png"}},
      {"Android/app/src/main/res/drawable-hdpi",
       {"ic_launcher_background.png", "ic_launcher_foreground.png", "ic_launcher_monochrome.png"}},
      {"Android/app/src/main/res/drawable-ldpi",
       {"ic_launcher_background.png", "ic_launcher_foreground.png", "ic_launcher_monochrome.png"}},
      {"Android/app/src/main/res/drawable-mdpi",
       {"ic_launcher_background.png", "ic_launcher_foreground.png", "ic_launcher_monochrome.png"}},
      {"Android/app/src/main/res/drawable-xhdpi",
       {"ic_launcher_background.png", "ic_launcher_foreground.png", "ic_launcher_monochrome.png"}},
      {"Android/app/src/main/res/drawable-xxhdpi",
       {"ic_launcher_background.png", "ic_launcher_foreground.png", "ic_launcher_monochrome.png"}},
      {"Android/app/src/main/res/drawable-xxxhdpi",
       {"ic_launcher_background.png", "ic_launcher_foreground.png", "ic_launcher_monochrome.png"}},
      {"Android/app/src/main/res/mipmap-anydpi-v26", {"ic_launcher.xml", "ic_launcher_round.xml"}},
      {"Android/app/src/main/res/mipmap-anydpi-v33", {"ic_launcher.xml", "ic_launcher_round.xml"}},
      {"Android/app/src/main/res/mipmap-hdpi", {"ic_launcher.png", "ic_launcher_round.png"}},
      {"Android/app/src/main/res/mipmap-ldpi", {"ic_launcher.png", "ic_launcher_round.png"}},
      {"Android/app/src/main/res/mipmap-mdpi", {"ic_launcher.png", "ic_launcher_round.png"}},
      {"Android/app/src/main/res/mipmap-xhdpi", {"ic_launcher.png", "ic_launcher_round.png"}},
      {"Android/app/src/main/res/mipmap-xxhdpi", {"ic_launcher.png", "ic_launcher_round.png"}},
      {"Android/app/src/main/res/mipmap-xxxhdpi", {"ic_launcher.png", "ic_launcher_round.png"}},
      {"Apple/Appearance Variants/iOS", {"AppIcon-Dark.png", "README.txt"}},
      {"Apple/Appearance Variants/macOS", {"AppIcon-Tinted.png", "README.txt"}},
      {"Apple/Apple Watch/Assets.xcassets/AppIcon.appiconset",
       {"AppIcon-watchOS-1024.png", "Contents.json"}},
      {"Apple/Apple Watch/Assets.xcassets", {"Contents.json"}},
      {"Apple/Apple Watch/Icon Composer Sources",
       {"01-Sun-1088.png", "02-Core-1088.png", "Background-1088.png", "README.txt"}},
      {"Apple/Icon Composer Sources",
       {"01-Sun.png", "02-Core.png", "Background-1024.png", "README.txt"}},
      {"Apple/iOS Current/Assets.xcassets/AppIcon.appiconset",
       {"AppIcon-1024.png", "Contents.json"}},
      {"Apple/iOS Legacy All Sizes/Assets.xcassets/AppIcon.appiconset",
       {"AppIcon-ios-marketing-1024x1024@1x.png", "AppIcon-ipad-20x20@1x.png",
        "AppIcon-ipad-20x20@2x.png", "AppIcon-ipad-29x29@1x.png", "AppIcon-ipad-29x29@2x.png",
        "AppIcon-ipad-40x40@1x.png", "AppIcon-ipad-40x40@2x.png", "AppIcon-ipad-76x76@1x.png",
        "AppIcon-ipad-76x76@2x.png", "AppIcon-ipad-83_5x83_5@2x.png", "AppIcon-iphone-20x20@2x.png",
        "AppIcon-iphone-20x20@3x.png", "AppIcon-iphone-29x29@2x.png", "AppIcon-iphone-29x29@3x.png",
        "AppIcon-iphone-40x40@2x.png", "AppIcon-iphone-40x40@3x.png", "AppIcon-iphone-60x60@2x.png",
        "AppIcon-iphone-60x60@3x.png", "Contents.json"}},
      {"Apple/macOS Fallback", {"AppIcon.icns"}},
      {"Apple/macOS Fallback/AppIcon.iconset",
       {"icon_128x128.png", "icon_128x128@2x.png", "icon_16x16.png", "icon_16x16@2x.png",
        "icon_256x256.png", "icon_256x256@2x.png", "icon_32x32.png", "icon_32x32@2x.png",
        "icon_512x512.png", "icon_512x512@2x.png"}},
      {"Apple/macOS Fallback/Assets.xcassets/AppIcon.appiconset",
       {"Contents.json", "icon_128x128.png", "icon_128x128@2x.png", "icon_16x16.png",
        "icon_16x16@2x.png", "icon_256x256.png", "icon_256x256@2x.png", "icon_32x32.png",
        "icon_32x32@2x.png", "icon_512x512.png", "icon_512x512@2x.png"}},
      {"PNG", {"Sunrise-1024.png"}},
      {"Website",
       {"apple-touch-icon.png", "favicon-16x16.png", "favicon-32x32.png", "favicon-48x48.png",
        "favicon-snippet.html", "favicon.ico", "icon-192x192.png", "icon-512x512.png",
        "icon-maskable-512x512.png", "icon-monochrome-512x512.png", "manifest.webmanifest"}},
      {"Windows/Package Assets",
       {"SplashScreen.png",
        "SplashScreen.scale-100.png",
        "SplashScreen.scale-125.png",
        "SplashScreen.scale-150.png",
        "SplashScreen.scale-200.png",
        "SplashScreen.scale-400.png",
        "Square150x150Logo.scale-100.png",
        "Square150x150Logo.scale-125.png",
        "Square150x150Logo.scale-150.png",
        "Square150x150Logo.scale-200.png",
        "Square150x150Logo.scale-400.png",
        "Square310x310Logo.scale-100.png",
        "Square310x310Logo.scale-125.png",
        "Square310x310Logo.scale-150.png",
        "Square310x310Logo.scale-200.png",
        "Square310x310Logo.scale-400.png",
        "Square44x44Logo.png",
        "Square44x44Logo.scale-100.png",
        "Square44x44Logo.scale-125.png",
        "Square44x44Logo.scale-150.png",
        "Square44x44Logo.scale-200.png",
        "Square44x44Logo.scale-400.png",
        "Square44x44Logo.targetsize-128_altform-unplated.png",
        "Square44x44Logo.targetsize-16.png",
        "Square44x44Logo.targetsize-16_altform-unplated.png",
        "Square44x44Logo.targetsize-20_altform-unplated.png",
        "Square44x44Logo.targetsize-24.png",
        "Square44x44Logo.targetsize-24_altform-unplated.png",
        "Square44x44Logo.targetsize-256.png",
        "Square44x44Logo.targetsize-256_altform-unplated.png",
        "Square44x44Logo.targetsize-30_altform-unplated.png",
        "Square44x44Logo.targetsize-32.png",
        "Square44x44Logo.targetsize-32_altform-unplated.png",
        "Square44x44Logo.targetsize-36_altform-unplated.png",
        "Square44x44Logo.targetsize-40_altform-unplated.png",
        "Square44x44Logo.targetsize-48.png",
        "Square44x44Logo.targetsize-48_altform-unplated.png",
        "Square44x44Logo.targetsize-60_altform-unplated.png",
        "Square44x44Logo.targetsize-64_altform-unplated.png",
        "Square44x44Logo.targetsize-72_altform-unplated.png",
        "Square44x44Logo.targetsize-80_altform-unplated.png",
        "Square44x44Logo.targetsize-96_altform-unplated.png",
        "Square71x71Logo.png",
        "Square71x71Logo.scale-100.png",
        "Square71x71Logo.scale-125.png",
        "Square71x71Logo.scale-150.png",
        "Square71x71Logo.scale-200.png",
        "Square71x71Logo.scale-400.png",
        "StoreLogo.png",
        "StoreLogo.scale-100.png",
        "StoreLogo.scale-125.png",
        "StoreLogo.scale-150.png",
        "StoreLogo.scale-200.png",
        "StoreLogo.scale-400.png",
        "Wide310x150Logo.png",
        "Wide310x150Logo.scale-100.png",
        "Wide310x150Logo.scale-125.png",
        "Wide310x150Logo.scale-150.png",
        "Wide310x150Logo.scale-200.png",
        "Wide310x150Logo.scale-400.png"}},
      {"Windows", {"Package.appxmanifest.template.xml", "README.txt", "Sunrise.ico"}},
  };
  // Lists what is really on disk below the package folder, so the check does not rely on what the
  // exporter says it wrote.
  const auto files = testing::sortedFiles(result.location);
  // Compares whole lists, so a file too many fails the test just as a missing or renamed one does.
  EXPECT_EQ(files, sortedPaths(expected));
  // The reported count includes the report file, as the list from disk does. The cast gives both
  // sides a signed type, because size() is unsigned.
  EXPECT_EQ(result.files, std::int64_t(files.size()));
}

// Follows the stages of a run with a single target through a progress callback, then checks the
// file count. Stages of targets that were not asked for must not show up at all.
TEST(AllTargetsExportTests, WindowsAloneRunsItsStageBetweenPreparingAndValidating) {
  // Declared before the reporter, whose callback holds a reference to it, so it outlives every
  // call that could append to it.
  std::vector<ExportStage> stages;
  ExportProgressReporter reporter(1, [&](const ExportProgress& progress) {
    // Repeated reports of one stage collapse into one entry: preparing, preparing, windows,
    // windows becomes preparing, windows. Only the last entry is compared, so a stage that came
    // back after another one would be recorded again and fail the test.
    if (stages.empty() || stages.back() != progress.stage) stages.push_back(progress.stage);
  });
  // The exporter takes no reporter argument, so the reporter has to be bound before the call and
  // stay bound until it returns. Without the binding the callback would see nothing of this run
  // and the list would stay empty.
  ExportProgressReporter::Binding binding(reporter);
  TemporaryDirectory destination;
  const auto result = IconExporter::exportProject(testing::sampleProject(), {ExportTarget::windows},
                                                  destination.path());
  // The order is part of the check: the Windows stage has to come after preparing and be over
  // before validating starts.
  EXPECT_EQ(stages, (std::vector<ExportStage>{ExportStage::preparing, ExportStage::windows,
                                              ExportStage::validating, ExportStage::finishing}));
  // The 63 are the 60 images in Package Assets plus the manifest template, the README and the .ico
  // file, as listed in the table of the test above.
  EXPECT_EQ(result.files, 64);  // the package's 63 and the report
}

}  // namespace
}  // namespace pictova
