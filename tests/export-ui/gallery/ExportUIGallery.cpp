// Pictures of the export sheet before, during and after an export, with
// preflight findings, and of the preflight popover.
#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QVBoxLayout>
#include <future>
#include <memory>

#include "fixtures/EffectsHeavyProject.h"
#include "export-ui/ExportProgressSection.h"
#include "export-ui/ExportSheet.h"
#include "export-ui/ExportUITestSupport.h"
#include "export-ui/ValidationPopover.h"
#include "export/ExportError.h"
#include "export/ExportProgressReporter.h"
#include "fixtures/EffectsHeavyProject.h"
#include "support/Gallery.h"

namespace pictova {
namespace {

namespace fs = std::filesystem;

const fs::path kFolder = "/home/designer/Projects/Weather Station/Exports";

IconProject sheetProject() {
  IconProject project = testing::effectsHeavyProject();
  project.name = "Weather Station";
  project.targetOutputs.clear();
  const char* names[] = {"Badge", "Title", "Sun", "Cloud", "Lens", "Photo"};
  // Both bounds matter: a project with fewer than six layers ends the loop early, and one with
  // more keeps the names of the rest.
  for (std::size_t i = 0; i < project.layers.size() && i < std::size(names); ++i)
    project.layers[i].name = names[i];
  return project;
}

// A project with a hidden layer, a layer beyond the artboard and one
// without a size: warnings and an error.
IconProject projectWithFindings() {
  // The layers at 1 to 3 are indexed without a check, so the effects-heavy project has to supply
  // at least four.
  IconProject project = sheetProject();
  project.backgroundStyle = BackgroundStyle::none;
  project.targetOutputs = {ExportTarget::png, ExportTarget::website};
  project.layers[1].transform.width = 1500;
  project.layers[2].transform.height = 0;
  project.layers[3].isVisible = false;
  return project;
}

// Bundles a sheet with the project and the folder answers it reads. The sheet is declared last, so
// it is destroyed first, while the members it refers to still exist.
struct GallerySheet {
  explicit GallerySheet(IconProject shown, ExportRun::Engine engine = nullptr)
      : project(std::move(shown)) {
    ExportSheet::Inputs inputs;
    // The callback captures this and returns the member's current value, so a GallerySheet must
    // stay at one address for as long as its sheet lives.
    inputs.project = [this] { return project; };
    if (engine) inputs.engine = std::move(engine);
    inputs.revealer = std::make_shared<test::RecordingRevealer>();
    inputs.folders = folders;
    sheet = std::make_unique<ExportSheet>(std::move(inputs));
  }
  void choose(const fs::path& folder) {
    // The answer goes into the queue first; with an empty queue the chooser would report a
    // cancelled dialog.
    folders->answers.push_back(folder);
    sheet->chooseDestination();
  }
  IconProject project;
  std::shared_ptr<test::QueuedFolderChooser> folders =
      std::make_shared<test::QueuedFolderChooser>();
  std::unique_ptr<ExportSheet> sheet;
};

PICTOVA_GALLERY_SHOT(export_sheet_no_destination) {
  GallerySheet g(sheetProject());
  gallery::saveShot(*g.sheet, "export-sheet-no-destination");
}

PICTOVA_GALLERY_SHOT(export_sheet_ready) {
  GallerySheet g(sheetProject());
  g.choose(kFolder);
  gallery::saveShot(*g.sheet, "export-sheet-ready");
}

// An engine that reports `progress` and holds until released.
ExportRun::Engine holdingAt(ExportProgress progress, std::shared_future<void> released,
                            bool fails) {
  // Everything is captured by copy, so the engine does not depend on the locals of the function
  // that built it. A plain std::future could not be copied this way, hence the shared one.
  return [=](const IconProject&, const ExportTargetSet&, const fs::path& folder) {
    auto* reporter = ExportProgressReporter::current();
    reporter->beginStage(progress.stage);
    reporter->advance(progress.detail, progress.completedUnits);
    // Blocks the run at the reported progress, which keeps the sheet in a steady state for the
    // picture; a failing run throws only after the release.
    released.wait();
    if (fails) throw ExportError::destinationMissing(folder);
    return ExportResult{progress.completedUnits, folder};
  };
}

// Starts a run that stops at the given progress, waits until the sheet shows it, then releases the
// engine and waits for the run to end. A successful run is pictured while held, a failing one
// after its error has arrived.
void shootRun(const char* name, ExportProgress progress, bool fails) {
  std::promise<void> release;
  GallerySheet g(sheetProject(), holdingAt(progress, release.get_future().share(), fails));
  g.choose(kFolder);
  g.sheet->startExport();
  // The event loop has to turn here so that the reported stage can reach the sheet; the text
  // moving on from "Preparing" is the sign that it did.
  test::processEventsUntil([&] { return g.sheet->progressSection()->stageText() != "Preparing"; });
  if (!fails) gallery::saveShot(*g.sheet, name);
  release.set_value();
  test::processEventsUntil([&] { return !g.sheet->isExporting(); });
  if (fails) gallery::saveShot(*g.sheet, name);
}

PICTOVA_GALLERY_SHOT(export_sheet_exporting) {
  shootRun("export-sheet-exporting",
           {ExportStage::android, "mipmap-xxhdpi/ic_launcher_foreground.png", 96, 0}, false);
}

PICTOVA_GALLERY_SHOT(export_sheet_finishing) {
  shootRun("export-sheet-finishing", {ExportStage::finishing, {}, 176, 0}, false);
}

PICTOVA_GALLERY_SHOT(export_sheet_failed) {
  shootRun("export-sheet-failed", {ExportStage::pngMaster, "Icon-1024.png", 1, 0}, true);
}

PICTOVA_GALLERY_SHOT(export_sheet_preflight_errors) {
  GallerySheet g(projectWithFindings());
  g.choose(kFolder);
  gallery::saveShot(*g.sheet, "export-sheet-preflight-errors");
}

void shootPopover(const IconProject& project, const QString& name) {
  QFrame frame;
  frame.setFrameShape(QFrame::StyledPanel);
  auto* layout = new QVBoxLayout(&frame);
  layout->setContentsMargins(0, 0, 0, 0);
  auto* popover = new ValidationPopover;
  // The layout belongs to the frame, so adding the popover makes the frame its parent, and the
  // frame deletes it when it goes out of scope.
  layout->addWidget(popover);
  popover->setProject(project);
  // Sizing comes after setProject because the popover's rows, and with them its height, depend on
  // the findings.
  frame.adjustSize();
  gallery::saveShot(frame, name);
}

PICTOVA_GALLERY_SHOT(validation_popover_passed) {
  IconProject project = sheetProject();
  shootPopover(project, "validation-popover-passed");
}

PICTOVA_GALLERY_SHOT(validation_popover_findings) {
  shootPopover(projectWithFindings(), "validation-popover-findings");
}

}  // namespace
}  // namespace pictova
