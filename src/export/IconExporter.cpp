/*
 * Builds the plan for the selected targets and runs it in a hidden folder whose package is moved
 * into place at the end. The run goes through checks, work folder, execution with verification,
 * report and move, in that order. Once the work folder object exists, an exception leaves through
 * its destructor, which deletes the unfinished files. Progress goes to the currently bound
 * reporter, if there is one. The counting methods build the same plan, so their figures follow
 * whatever the writers add.
 */
#include "export/IconExporter.h"

#include <unistd.h>

#include <algorithm>

#include "export/AndroidPackageWriter.h"
#include "export/ExportError.h"
#include "export/ExportExecutor.h"
#include "export/ExportProgressReporter.h"
#include "export/ExportReport.h"
#include "export/IOSPackageWriter.h"
#include "export/MacOSPackageWriter.h"
#include "export/PackageVerifier.h"
#include "export/WatchPackageWriter.h"
#include "export/WebsitePackageWriter.h"
#include "export/WindowsPackageWriter.h"
#include "model/AtomicFile.h"
#include "model/WorkFolderLock.h"

namespace pictova {

namespace fs = std::filesystem;

namespace {

void reportStage(ExportStage stage) {
  if (auto* reporter = ExportProgressReporter::current()) reporter->beginStage(stage);
}

bool containsAny(const ExportTargetSet& targets, std::initializer_list<ExportTarget> wanted) {
  return std::any_of(wanted.begin(), wanted.end(),
                     [&](ExportTarget target) { return targets.contains(target); });
}

// A transparent canvas cannot make the packages whose icons must be opaque.
void checkBackground(const IconProject& project, const ExportTargetSet& targets) {
  // An unset style passes here as well, since only an explicit none counts as transparent.
  if (project.backgroundStyle != BackgroundStyle::none) return;
  std::vector<std::string> titles;
  for (auto target : {ExportTarget::iOS, ExportTarget::watchOS, ExportTarget::android})
    if (targets.contains(target)) titles.push_back(localizedTitle(target));
  if (titles.empty()) return;
  std::sort(titles.begin(), titles.end());
  throw ExportError::transparentBackgroundUnsupported(std::move(titles));
}

void checkDestination(const fs::path& destination) {
  std::error_code error;
  // The error_code form makes a path that cannot be examined count as missing instead of throwing
  // a filesystem_error.
  if (!fs::is_directory(destination, error)) throw ExportError::destinationMissing(destination);
}

// Every name the export creates must fit on the destination's disk; finding
// out before anything is drawn spares a long export that cannot finish.
void checkNameLengths(const fs::path& destination, const std::string& folderName,
                      const ExportPlan& plan) {
  // pathconf gives -1 when there is no fixed limit or the query fails, and 255 bytes then applies.
  const long limit = ::pathconf(destination.c_str(), _PC_NAME_MAX);
  const auto maxLength = static_cast<std::size_t>(limit > 0 ? limit : 255);
  auto check = [&](const std::string& name, std::size_t extra) {
    // Lengths are in bytes, so a non-ASCII letter in UTF-8 counts more than once. The side name
    // costs 42 extra bytes: under a limit of 255 a written file's name may have 213, while a
    // folder name may use all 255.
    if (name.size() + extra > maxLength) throw ExportError::nameTooLong(name);
  };
  check(folderName, 0);
  for (const auto& path : plan.paths())
    for (const auto& component : path) check(component.string(), 0);
  // Files are first written under a side name: a dot, the name, ".tmp-" and a UUID.
  for (const auto& step : plan.steps())
    if (const auto* write = std::get_if<ExportPlan::WriteFile>(&step))
      check(write->file.filename().string(), 1 + 5 + 36);
}

// Removes the hidden work folder however the export ends.
class TemporaryFolder {
 public:
  explicit TemporaryFolder(fs::path path) : path_(std::move(path)) {}
  // Removal goes through the helper that ignores errors, because an exception leaving a destructor
  // would end the program.
  ~TemporaryFolder() { IconExporter::removeTemporaryFolder(path_); }
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

}  // namespace

ExportPlan IconExporter::plan(const IconProject& project, const ExportTargetSet& targets) {
  ExportPlan plan;
  if (targets.contains(ExportTarget::png)) {
    plan.beginStage(ExportStage::pngMaster);
    planPNGMaster(project, plan);
  }
  // The three Apple targets share one set of sources, so it is planned once however many of them
  // are selected.
  if (containsAny(targets, {ExportTarget::iOS, ExportTarget::macOS, ExportTarget::watchOS})) {
    plan.beginStage(ExportStage::appleSources);
    planIconComposerSources(project, plan);
  }
  // The asset catalogs of these packages precede their appearance variants.
  if (targets.contains(ExportTarget::iOS)) {
    plan.beginStage(ExportStage::appleIOS);
    IOSPackageWriter::plan(project, plan);
    planAppearanceVariants(project, PreviewPlatform::iOS, plan);
  }
  if (targets.contains(ExportTarget::macOS)) {
    plan.beginStage(ExportStage::appleMac);
    MacOSPackageWriter::plan(project, plan);
    planAppearanceVariants(project, PreviewPlatform::macOS, plan);
  }
  if (targets.contains(ExportTarget::watchOS)) {
    plan.beginStage(ExportStage::appleWatch);
    WatchPackageWriter::plan(project, plan);
  }
  if (targets.contains(ExportTarget::android)) {
    plan.beginStage(ExportStage::android);
    AndroidPackageWriter::plan(project, plan);
  }
  if (targets.contains(ExportTarget::windows)) {
    plan.beginStage(ExportStage::windows);
    WindowsPackageWriter::plan(project, plan);
  }
  if (targets.contains(ExportTarget::website)) {
    plan.beginStage(ExportStage::website);
    WebsitePackageWriter::plan(project, plan);
  }
  return plan;
}

std::int64_t IconExporter::expectedFileCount(const IconProject& project,
                                             const ExportTargetSet& targets) {
  return plan(project, targets).fileCount() + 1;  // the export report
}

std::int64_t IconExporter::expectedProgressUnits(const IconProject& project,
                                                 const ExportTargetSet& targets) {
  return plan(project, targets).progressUnits();
}

ExportResult IconExporter::exportProject(const IconProject& project, const ExportTargetSet& targets,
                                         const fs::path& destination) {
  // The plan argument is built before exportPlan starts, so an error while planning surfaces ahead
  // of the background and destination checks.
  return exportPlan(project, targets, plan(project, targets), destination);
}

ExportResult IconExporter::exportPlan(const IconProject& project, const ExportTargetSet& targets,
                                      const ExportPlan& plan, const fs::path& destination) {
  // Nothing touches the disk until these checks have passed.
  reportStage(ExportStage::preparing);
  checkBackground(project, targets);
  checkDestination(destination);
  const std::string folderName = safeFileName(project.name) + " Assets";
  // Comes after checkDestination because the limit is asked of an existing folder.
  checkNameLengths(destination, folderName, plan);

  // Uses the same prefix as the folder made next; if the two differ, leftovers of earlier runs are
  // no longer matched.
  WorkFolderLock::removeAbandoned(destination, ".pictova-export-");
  // Sits inside the destination so that the final rename stays within one folder tree. It is
  // declared before owner, so on return the lock object is destroyed first and the folder deleted
  // after it.
  const TemporaryFolder work(destination / (".pictova-export-" + Uuid::generate().text()));
  const auto package = work.path() / folderName;
  // One level at a time: a destination removed meanwhile is never recreated.
  const auto owner = WorkFolderLock::create(work.path());
  createDirectory(package);

  const std::int64_t fileCount =
      ExportExecutor::run(plan, package, [&](const std::vector<WrittenFile>& written) {
        ExportProgressReporter::checkCancellation();
        reportStage(ExportStage::validating);
        PackageVerifier::verifyPackages(package, targets, written);
      });

  reportStage(ExportStage::finishing);
  const auto report = exportReportText(project, targets, fileCount);
  // Written directly and not through writeFile, so it advances no progress unit, in line with
  // expectedProgressUnits, which adds none for the report.
  writeFileAtomically(package / "Export Report.json", report);

  // A stop asked for after this point comes too late: the package is whole.
  ExportProgressReporter::checkCancellation();
  // The final name may carry a number, so the result holds the returned location, not destination
  // / folderName. The work folder without its package stays behind and is removed on return.
  const auto location = moveToFreeName(package, destination, folderName);
  const std::int64_t files = fileCount + 1;
  if (auto* reporter = ExportProgressReporter::current()) reporter->complete(files);
  return {files, location};
}

}  // namespace pictova
